/*
 * Fills the code generation dialog's choice lists and carries a choice on to whatever depends on
 * it. The platforms come from the project's devices; a platform decides the clock speeds and tool
 * chains on offer, and a tool chain decides the uploaders and debuggers. Apart from the clock
 * speeds, the lists show XML ids, and the slots look an id up in the matching registry, which may
 * not know it. Choosing an uploader or debugger also attaches it to the project, records it in the
 * project's settings and swaps the widget shown for it.
 */
#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/device/model/DeviceType.h"
#include "orvogen/gen/build/Platform.h"
#include "orvogen/gen/build/PlatformRegistry.h"
#include "orvogen/gen/build/ToolChain.h"
#include "orvogen/gen/build/ToolChainRegistry.h"
#include "orvogen/gen/build/Uploader.h"
#include "orvogen/gen/build/UploaderRegistry.h"
#include "orvogen/model/Project.h"
#include "orvogen/model/ProjectSettings.h"
#include "orvogen/sim/DebuggerHandle.h"
#include "orvogen/sim/DebuggerRegistry.h"
#include "orvoutil/Log.h"
#include "plugin/debug/DebuggerWidget.h"
#include "plugin/upload/UploaderWidget.h"
#include "tolvane/gui/dialog/CodeGen.h"
#include "tolvane/gui/dialog/DummyConfigWidget.h"
#include "tolvane/project/Device.h"
#include "tolvane/project/Project.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <deque>

namespace tolvane::gui::dialog {

namespace {

using orvogen::gen::build::Platform;

// The platforms the project's devices name, breadth first over the device
// tree, each once; every registered platform when no device names one.
std::vector<std::shared_ptr<Platform>> candidatePlatforms(const tolvane::project::Project& project) {
    auto& registry = orvogen::gen::build::PlatformRegistry::singleton();
    std::vector<std::shared_ptr<Platform>> platforms;
    std::deque<std::shared_ptr<orvogen::device::model::DeviceInstance>> queue;
    // The devices seed the queue and each visited instance appends its subdevices, so the
    // top-level devices come before any nested one. The order matters because fillPlatformList
    // falls back to the first platform found.
    for (const auto& device : project.devices())
        queue.push_back(device->deviceInstance());
    while (!queue.empty()) {
        const auto instance = queue.front();
        queue.pop_front();
        if (!instance)
            continue;
        // The global-variable device has no type.
        if (const auto& type = instance->deviceType()) {
            const auto& named = type->getPlatforms();
            for (auto entry = named.beginInOrder(); entry != named.endInOrder(); ++entry) {
                // A type names its platforms by id, and an id the registry does not hold is
                // dropped. The search keeps one entry per platform: two devices naming P and Q,
                // then Q and R, give P, Q, R.
                const auto platform = registry.getPlatform((**entry)->getXmlId());
                if (platform && std::find(platforms.begin(), platforms.end(), platform) == platforms.end())
                    platforms.push_back(platform);
            }
        }
        const auto& subdevices = instance->subdevices();
        for (auto entry = subdevices.beginInOrder(); entry != subdevices.endInOrder(); ++entry)
            queue.push_back((*entry)->second);
    }
    // Also reached when devices name platforms but none of those is registered, so the user still
    // gets a choice.
    if (platforms.empty()) {
        for (auto entry = registry.getByXmlIdBegin(); entry != registry.getByXmlIdEnd(); ++entry)
            platforms.push_back(orvogen::gen::build::PlatformRegistry::valueFromIterator(entry));
    }
    return platforms;
}

void logUnavailable(const QString& message) {
    orvoutil::Log::singleton() << orvoutil::Log::Warning << message.toStdString() << '\n';
}

// The identifiers in the order the description names them.
template <class Identifiers> std::vector<util::XmlString> inOrder(const Identifiers& identifiers) {
    std::vector<util::XmlString> ordered;
    for (auto entry = identifiers.beginInOrder(); entry != identifiers.endInOrder(); ++entry)
        ordered.push_back(**entry);
    return ordered;
}

} // namespace

// Gives a clock value a readable unit and returns anything that is not a plain whole number
// unchanged. Six significant digits are kept: 999 gives "999 Hz", 32768 gives "32.768 kHz" and
// 14745600 gives "14.7456 MHz".
QString clockSpeedText(const QString& value) {
    // toULongLong alone would also take a plus sign or surrounding blanks, so the characters are
    // checked as well. A number too large for 64 bits passes the digit check but leaves ok false.
    bool digits = !value.isEmpty();
    for (const QChar c : value)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    bool ok = false;
    const qulonglong hertz = value.toULongLong(&ok);
    if (!digits || !ok)
        return value;
    if (hertz < 1000)
        return QCoreApplication::translate("tolvane::gui::dialog::CodeGen", "%1 Hz")
            .arg(double(hertz), 0, 'g', 6);
    // The quotient is compared, so 999999 still shows as 999.999 kHz while 1000000 moves on to 1
    // MHz.
    if (hertz / 1000.0 < 1000)
        return QCoreApplication::translate("tolvane::gui::dialog::CodeGen", "%1 kHz")
            .arg(hertz / 1000.0, 0, 'g', 6);
    return QCoreApplication::translate("tolvane::gui::dialog::CodeGen", "%1 MHz")
        .arg(hertz / 1000000.0, 0, 'g', 6);
}

// Keeps the current m_platform if it is among the candidates and otherwise takes the first one.
// Each call appends to the list and connects again, so a second call would double the entries and
// run the slot twice per change.
void CodeGen::fillPlatformList() {
    const auto candidates = candidatePlatforms(*m_project);
    if (std::find(candidates.begin(), candidates.end(), m_platform) == candidates.end())
        m_platform.reset();
    for (const auto& platform : candidates) {
        m_platformList->addItem(platform->getXmlId().toQString());
        if (!m_platform)
            m_platform = platform;
    }
    if (m_platform)
        m_platformList->setCurrentIndex(m_platformList->findText(m_platform->getXmlId().toQString()));
    // Called directly because the list is connected just below: selecting the platform above does
    // not reach on_platformSelected through this connection.
    fillClockList();
    connect(m_platformList, &QComboBox::currentIndexChanged, this,
            [this](int index) { on_platformSelected(m_platformList->itemText(index)); });
}

// Each entry shows the readable text and carries the raw value as its data, which
// setClockVariables reads back.
void CodeGen::fillClockList() {
    const QString previous = m_clockList->currentText();
    m_clockList->clear();
    if (m_platform) {
        for (const auto& [value, label] : m_platform->getClockFrequencies()) {
            const QString text = value.toQString();
            m_clockList->addItem(clockSpeedText(text), text);
        }
    }
    // Keeps the speed chosen before when the new platform offers one with the same text: with "16
    // MHz" selected, a platform listing 16000000 keeps it wherever it stands in the list.
    // Otherwise the first entry is taken.
    const int kept = m_clockList->findText(previous, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!previous.isEmpty() && kept >= 0)
        m_clockList->setCurrentIndex(kept);
    else if (m_clockList->count() > 0)
        m_clockList->setCurrentIndex(0);
    // An empty list has the index -1, which setClockVariables turns into empty variables.
    m_clockList->setEnabled(m_clockList->count() > 0);
}

void CodeGen::on_platformSelected(const QString& id) {
    const auto previousPlatform = m_platform;
    m_platform = orvogen::gen::build::PlatformRegistry::singleton().getPlatform(util::XmlString(id));
    fillClockList();
    m_toolChainList->clear();
    const auto previousToolChain = m_toolChain;
    auto& toolChains = orvogen::gen::build::ToolChainRegistry::singleton();
    if (m_platform) {
        for (const auto& toolChainId : m_platform->getToolchains()) {
            // A platform may name tool chains that are not registered; they are logged and left
            // out, as choosing one could not be resolved to an object.
            const auto toolChain = toolChains.getToolChain(toolChainId);
            if (!toolChain) {
                logUnavailable(
                    tr("Tool chain \"%1\" is not available, skipping!").arg(toolChainId.toQString()));
                continue;
            }
            m_toolChainList->addItem(toolChainId.toQString());
            if (previousToolChain && previousToolChain->getXmlId() == toolChainId)
                m_toolChainList->setCurrentIndex(m_toolChainList->count() - 1);
        }
    }
    // The loop above only fills the list. The chosen tool chain is assigned in
    // on_toolChainSelected, so this test depends on that slot having followed the list's changes.
    if (m_toolChain)
        return;
    ask(QMessageBox::Warning, QApplication::applicationDisplayName(),
        tr("No tool chain found for platform \"%1\".").arg(id), QMessageBox::Ok, QMessageBox::NoButton);
    m_platform = previousPlatform;
    m_toolChain = previousToolChain;
}

void CodeGen::on_toolChainSelected(const QString& id) {
    // An empty id stands for a list without a current entry. Without a tool chain the function
    // returns early and leaves the uploader and debugger lists as they are.
    m_toolChain = id.isEmpty()
                      ? nullptr
                      : orvogen::gen::build::ToolChainRegistry::singleton().getToolChain(util::XmlString(id));
    if (!m_toolChain)
        return;
    // The last available entry of each list ends current.
    const auto fill = [](QComboBox* list, const std::vector<util::XmlString>& ids, const auto& registered,
                         const QString& unavailable, QCheckBox* step) {
        list->clear();
        // Identifiers A, B and C with C unregistered give the entries A and B, with B current.
        for (const auto& entry : ids) {
            if (!registered(entry)) {
                logUnavailable(unavailable.arg(entry.toQString()));
                continue;
            }
            list->addItem(entry.toQString());
            list->setCurrentIndex(list->count() - 1);
        }
        // A step with nothing to choose from is unchecked and locked. When entries come back the
        // box is unlocked but not checked again, so that stays the user's decision.
        if (list->count() == 0)
            step->setChecked(false);
        step->setEnabled(list->count() > 0);
    };
    fill(
        m_uploaderList, inOrder(m_toolChain->getUploaders()),
        [](const util::XmlString& entry) {
            return orvogen::gen::build::UploaderRegistry::singleton().getUploader(entry) != nullptr;
        },
        tr("Uploader \"%1\" is not available, skipping!"), m_uploadCheckBox);
    fill(
        m_debuggerList, inOrder(m_toolChain->getDebuggers()),
        [](const util::XmlString& entry) {
            return orvogen::sim::DebuggerRegistry::singleton().getDebugger(entry) != nullptr;
        },
        tr("Debugger \"%1\" is not available, skipping!"), m_debugCheckBox);
}

// shown refers to the caller's member, so the new pointer is kept there for the next swap. The
// previous widget is deleted here, so widget must not be that same object; the placeholder is only
// hidden and used again.
void CodeGen::showSettingsWidget(QHBoxLayout* layout, QWidget*& shown, QWidget* widget,
                                 DummyConfigWidget* placeholder) {
    layout->removeWidget(placeholder);
    placeholder->hide();
    if (shown) {
        layout->removeWidget(shown);
        delete shown;
    }
    shown = widget;
    if (widget) {
        layout->addWidget(widget);
        widget->show();
    } else {
        layout->addWidget(placeholder);
        placeholder->show();
    }
}

void CodeGen::on_uploaderSelected(const QString& id) {
    m_uploader = orvogen::gen::build::UploaderRegistry::singleton().getUploader(util::XmlString(id));
    // Refilling the list can report the same uploader again; returning here keeps its project
    // link, settings and widget as they are.
    if (m_uploader == m_attachedUploader)
        return;
    // The uploader left behind lets go of the project before the new one takes its place in
    // m_attachedUploader.
    if (m_attachedUploader)
        m_attachedUploader->setProject(nullptr);
    m_attachedUploader = m_uploader;
    auto& settings = *m_project->orvogenProject()->settings();
    const std::string& group = orvogen::model::ProjectSettings::UPLOADER;
    QWidget* widget = nullptr;
    if (m_uploader) {
        m_uploader->copyConfiguration(settings.getChildren(group));
        settings.setValue(group, m_uploader->getXmlId().toStdString());
        m_uploader->setProject(m_project->orvogenProject());
        widget = m_uploader->getWidget();
    } else {
        // Without an uploader its settings group is emptied, and the null widget makes
        // showSettingsWidget bring the placeholder back.
        settings.getChildren(group).clear();
    }
    showSettingsWidget(m_uploaderLayout, m_uploaderWidget, widget, m_uploaderPlaceholder);
}

// Takes the same steps in the same order as on_uploaderSelected, with the debugger's registry,
// settings group and widget area. A change to one sequence should be weighed for the other.
void CodeGen::on_debuggerSelected(const QString& id) {
    m_debugger = orvogen::sim::DebuggerRegistry::singleton().getDebugger(util::XmlString(id));
    if (m_debugger == m_attachedDebugger)
        return;
    if (m_attachedDebugger)
        m_attachedDebugger->setProject(nullptr);
    m_attachedDebugger = m_debugger;
    auto& settings = *m_project->orvogenProject()->settings();
    const std::string& group = orvogen::model::ProjectSettings::DEBUGGER;
    QWidget* widget = nullptr;
    if (m_debugger) {
        m_debugger->copyConfiguration(settings.getChildren(group));
        settings.setValue(group, m_debugger->getXmlId().toStdString());
        m_debugger->setProject(m_project->orvogenProject());
        widget = m_debugger->getWidget();
    } else {
        settings.getChildren(group).clear();
    }
    showSettingsWidget(m_debuggerLayout, m_debuggerWidget, widget, m_debuggerPlaceholder);
}

} // namespace tolvane::gui::dialog
