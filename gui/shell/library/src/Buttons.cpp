/*
 * Adds, renames and removes project devices from a row of three buttons. Clicks reported from
 * outside set two separate selections: the current device, on which renaming and removing act, and
 * the current device instance, whose hidden modules the add menu offers. Each button is enabled,
 * and its tool tip chosen, from the project mode and the selection, so a change of either has to
 * be followed by an update of the buttons. Renaming and removing go through the project as undo
 * commands, while adding a device or showing a module acts directly.
 */
#include "tolvane/componentlibrary/Buttons.h"

#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/device/model/DeviceType.h"
#include "orvogen/device/model/DeviceTypeRegistry.h"
#include "orvogen/device/model/VariableDevice.h"
#include "orvogen/model/Project.h"
#include "orvoutil/Log.h"
#include "tolvane/Helpers.h"
#include "tolvane/componentlibrary/AddMenu.h"
#include "tolvane/componentlibrary/RenameDeviceValidator.h"
#include "tolvane/device/DeviceTypeFile.h"
#include "tolvane/device/DeviceTypeRegistry.h"
#include "tolvane/gui/RenameDialog.h"
#include "tolvane/project/Device.h"
#include "tolvane/project/Manager.h"
#include "tolvane/project/actions/RemoveDeviceInstance.h"
#include "tolvane/project/actions/RenameDeviceInstance.h"
#include "util/Exception.h"
#include "zeb/qt/translation/Manager.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>

namespace tolvane::componentlibrary {

namespace {

using orvogen::device::model::DeviceInstance;
using orvogen::device::model::DeviceType;

// Reverses what AddMenu stored in the action: the number becomes a typed id again, which the
// registry resolves. Callers test the result for null.
std::shared_ptr<DeviceType> deviceTypeOf(const QAction& action) {
    return orvogen::device::model::DeviceTypeRegistry::singleton().getById(
        util::UniqueId<DeviceType>(action.data().toUInt()));
}

// The board's processors stay as the board reports them.
bool isProcessorModule(const DeviceInstance& instance) {
    const util::XmlString& name = instance.instanceName();
    return name == util::XmlString("STM32F103") || name == util::XmlString("STM32F101");
}

void logLine(orvoutil::Log::LogMessageVerbosityDescriptor level, const std::string& text) {
    orvoutil::Log::singleton() << level << text << '\n';
}

} // namespace

Buttons::Buttons(QWidget* parent, project::Project* project)
    : QWidget(parent), m_project(project), m_addMenu(new AddMenu(this)), m_addButton(new QPushButton(this)),
      m_removeButton(new QPushButton(this)), m_renameButton(new QPushButton(this)) {
    setAutoFillBackground(true);
    connect(m_addMenu, &QMenu::triggered, this, &Buttons::on_addMenu_triggered);
    m_addButton->setMenu(m_addMenu);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_addButton);
    layout->addWidget(m_renameButton);
    layout->addWidget(m_removeButton);
    layout->addStretch(1);
    connect(m_removeButton, &QPushButton::clicked, this, &Buttons::on_removeButton_clicked);
    connect(m_renameButton, &QPushButton::clicked, this, &Buttons::on_renameButton_clicked);
    connect(m_project, &project::Project::modeChanged, this, &Buttons::on_project_modeChanged);
    connect(&project::Manager::singleton(), &project::Manager::projectDeviceRemoved, this,
            &Buttons::on_projectDeviceRemoved);
    connect(&zeb::qt::translation::Manager::singleton(), &zeb::qt::translation::Manager::languageChanged,
            this, &Buttons::translate);
    updateButtons();
    translate();
}

void Buttons::translate() {
    m_addButton->setText(tr("Add"));
    m_removeButton->setText(tr("Remove"));
    m_renameButton->setText(tr("Rename..."));
    updateButtons();
}

// Gives the reason why the current device can't be changed, or an empty string when it can. The
// first reason that applies wins. The test for a missing device has to come before those that read
// its instance. For a device in use, refusal(true) names the use, while refusal(false) returns an
// empty string and so permits renaming.
QString Buttons::refusal(bool checkUse) const {
    if (m_project->getMode() == project::Project::DebuggingMode)
        return tr("This operation is not available during debugging.");
    if (!m_currentDevice)
        return tr("This operation is currently not available, because no device is selected.");
    const auto instance = m_currentDevice->deviceInstance();
    if (dynamic_cast<const orvogen::device::model::VariableDevice*>(instance.get()))
        return tr("This operation is not available for the variable device.");
    if (checkUse && instance->getUseCount() != 0)
        return tr("This operation is currently not available, because the device is in use.");
    return QString();
}

void Buttons::updateRemoveButton() {
    const QString refused = refusal(true);
    m_removeButton->setEnabled(refused.isEmpty());
    // The device's name is read only when nothing was refused, which also guarantees that a device
    // is set.
    m_removeButton->setToolTip(refused.isEmpty() ? tr("Remove device %1").arg(m_currentDevice->name())
                                                 : refused);
}

void Buttons::updateRenameButton() {
    const QString refused = refusal(false);
    m_renameButton->setEnabled(refused.isEmpty());
    m_renameButton->setToolTip(refused.isEmpty() ? tr("Rename device %1").arg(m_currentDevice->name())
                                                 : refused);
}

// Outside debugging the Add button keeps whatever tool tip it has.
void Buttons::updateAddButton() {
    if (m_project->getMode() == project::Project::DebuggingMode) {
        m_addButton->setEnabled(false);
        m_addButton->setToolTip(tr("This operation is not available during debugging."));
    } else {
        // Without an orvogen project the button stays disabled outside debugging too.
        m_addButton->setEnabled(m_project->orvogenProject() != nullptr);
    }
}

void Buttons::updateButtons() {
    updateRemoveButton();
    updateRenameButton();
    updateAddButton();
}

void Buttons::on_project_modeChanged(project::Project::Mode_t) {
    updateButtons();
}

// Of the three buttons only Remove depends on the use count, so the others are left alone.
void Buttons::on_currentDevice_useCountChanged(project::DevicePtr, int) {
    updateRemoveButton();
}

// Moves the use count connection from the old device to the new one. Without the disconnect, a
// device no longer selected would go on triggering updates, and choosing the same device twice
// would deliver each change twice. The buttons are not refreshed here; callers follow up with
// updateButtons.
void Buttons::setCurrentDevice(project::Device* device) {
    if (m_currentDevice)
        disconnect(m_currentDevice, &project::Device::useCountChanged, this,
                   &Buttons::on_currentDevice_useCountChanged);
    m_currentDevice = device;
    if (m_currentDevice)
        connect(m_currentDevice, &project::Device::useCountChanged, this,
                &Buttons::on_currentDevice_useCountChanged);
}

void Buttons::on_deviceClicked(project::Device* device) {
    setCurrentDevice(device);
    updateButtons();
}

void Buttons::on_deviceInstanceClicked(DeviceInstance* instance) {
    m_currentDeviceInstance = instance;
}

// A device of any project may be the one shown.
void Buttons::on_projectDeviceRemoved(project::Device*, project::Project*) {
    // Both selections are dropped without comparing them with the removed device, so an entry has
    // to be clicked again before Rename or Remove is available.
    setCurrentDevice(nullptr);
    m_currentDeviceInstance = nullptr;
    updateButtons();
}

// Turns a standard exception raised while pushing into an error line in the log, so that it does
// not leave the slot that called this.
void Buttons::push(QUndoCommand* command) {
    try {
        m_project->push(command);
    } catch (const std::exception& error) {
        logLine(orvoutil::Log::Error, error.what());
    }
}

void Buttons::on_removeButton_clicked() {
    if (!m_currentDevice)
        return;
    const project::DevicePtr device = m_currentDevice->getPtr();
    // Asked before a command is made, so a refused removal leaves the undo stack untouched. This
    // looks at references held by the project and is separate from the use count that enables the
    // button.
    if (m_project->orvogenProject()->isDeviceInstanceReferenced(device->deviceInstance())) {
        QMessageBox::critical(this, QCoreApplication::applicationName(),
                              tr("Device can not be removed since it is used in at least one SDF program."),
                              QMessageBox::Ok);
        return;
    }
    push(new project::actions::RemoveDeviceInstance(device));
    setCurrentDevice(nullptr);
    updateButtons();
}

void Buttons::on_renameButton_clicked() {
    if (!m_currentDevice)
        return;
    auto* validator = new RenameDeviceValidator;
    QStringList names;
    for (const project::DevicePtr& device : m_project->devices())
        names << device->name();
    validator->setUsedNames(names);
    gui::RenameDialog dialog(this, false, m_currentDevice->name(), validator);
    dialog.setWindowTitle(tr("Rename device"));
    // The dialog runs its own event loop, in which on_projectDeviceRemoved can clear the current
    // device, hence the second test.
    if (dialog.exec() == QDialog::Accepted && m_currentDevice)
        push(new project::actions::RenameDeviceInstance(m_currentDevice->getPtr(), dialog.text()));
}

// Sets the flag on the instance and, recursively, on everything below it. A processor module ends
// the descent: it and its own sub-devices keep their state.
void Buttons::setSubDevicesHidden(DeviceInstance& instance, bool hidden) {
    if (isProcessorModule(instance))
        return;
    instance.setHidden(hidden);
    for (const auto& [name, subInstance] : instance.subdevices())
        setSubDevicesHidden(*subInstance, hidden);
}

// A top-level type is added to the project as a new device; any other type is taken as a module of
// the current device instance and made visible there. An id that the registry doesn't know does
// nothing.
void Buttons::on_addMenu_triggered(QAction* action) {
    const auto type = deviceTypeOf(*action);
    if (!type)
        return;
    if (type->isTopLevel()) {
        const project::DevicePtr device = m_project->addDevice(type->getId());
        // A new device starts with its modules shown, except for processor modules and what lies
        // below them.
        if (device)
            setSubDevicesHidden(*device->deviceInstance(), false);
        else
            logLine(orvoutil::Log::Note, "Project already contains " + type->getXmlId().toStdString());
    } else if (m_currentDeviceInstance) {
        // All direct sub-devices of the type are shown at once. If two modules of one type are
        // hidden, the menu lists the type twice and either entry shows both.
        for (const auto& [name, subInstance] : m_currentDeviceInstance->subdevices()) {
            if (subInstance->deviceType() == type)
                subInstance->setHidden(false);
        }
    }
    // Reached after both branches, so it is also sent when only a module was shown or the device
    // was already there.
    device::DeviceTypeRegistry::singleton().emitPnpDevicesChanged();
    updateButtons();
}

// Writes the type behind the chosen entry to an XML file. A cancelled file dialog gives an empty
// name and ends the slot silently; an unknown id or a util::Exception while saving ends in the
// log.
void Buttons::on_saveMenu_triggered(QAction* action) {
    const QString file = QFileDialog::getSaveFileName(nullptr, tr("Save Device As"), QStringLiteral("."),
                                                      tr("Velorin devices") + QStringLiteral(" (*.xml)"));
    if (file.isEmpty())
        return;
    const auto type = deviceTypeOf(*action);
    if (!type) {
        logLine(orvoutil::Log::Error, "No device type has the id " + action->data().toString().toStdString());
        return;
    }
    try {
        device::saveDeviceType(type, toPath(file));
        logLine(orvoutil::Log::Note, "DeviceType saved to file \"" + file.toStdString() + "\"");
    } catch (const util::Exception& error) {
        logLine(orvoutil::Log::Error,
                "Error writing to file \"" + file.toStdString() + "\": " + error.what());
    }
}

} // namespace tolvane::componentlibrary
