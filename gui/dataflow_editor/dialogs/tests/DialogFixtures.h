#pragma once

// What the block dialog's and the variable tables' tests share: the
// controller's fixture with the project's skill levels and a help action, a
// demonstration project with its controllers for runs and global variables,
// and ways to find and edit the cells of a table.

#include "../../model/tests/ControllerFixture.h"
#include "orvogen/device/model/VariableDevice.h"
#include "orvogen/model/Project.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/sdf/Actor.h"
#include "plugin/gui/widgets/ValueEdit.h"
#include "testing/Installation.h"
#include "testing/ProjectFiles.h"
#include "tolvane/project/settings/Skill.h"
#include "tolvane/sdf/model/DataflowServices.h"
#include "tolvane/sdf/model/SubprogramControllers.h"
#include "tolvane/sdf/unitdialog/StateWidget.h"
#include "tolvane/sdf/unitdialog/StateWidgetTable.h"
#include "util/PluginLoader.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <algorithm>

namespace dialog_testing {

using tolvane::sdf::unitdialog::StateWidget;
using tolvane::sdf::unitdialog::StateWidgetTable;

// Services that offer one help action for every block.
class HelpfulServices : public tolvane::sdf::model::DataflowServices {
public:
    QAction* helpAction(const QString& key) const override {
        m_help.setText(QStringLiteral("Help on ") + key);
        return &m_help;
    }
    QAction& help() const { return m_help; }

private:
    mutable QAction m_help;
};

class BlockDialogTest : public dataflow_testing::ControllerTest {
protected:
    BlockDialogTest() : m_services(std::make_shared<HelpfulServices>()) {
        tolvane::sdf::model::DataflowServices::install(m_services);
        // From the settings' defaults: an earlier suite may have stored
        // other skill levels.
        QSettings().clear();
        project.createSkill();
    }

    void setSkills(int typeSystemFeatures, int units = tolvane::project::settings::Skill::SKILL_ANY) {
        project.skill()->setTypeSystemFeatureSkillLevel(typeSystemFeatures);
        project.skill()->setUnitSkillLevel(units);
    }
    QAction& help() const { return m_services->help(); }

    // A writer of a new global variable of type float, on the project's
    // global-variable device, named like the variable.
    std::shared_ptr<tolvane::sdf::model::ActorItem> addGlobalVariableWriter(const char* variable) {
        project.addVariableDeviceInstance();
        m_core->addGlobalVariable(
            variable, orvogen::model::TypeRegistry::singleton().getType(util::XmlString("float")));
        orvogen::device::model::VariableDevice* device = nullptr;
        for (const auto& instance : m_core->deviceInstances())
            if (auto* found = dynamic_cast<orvogen::device::model::VariableDevice*>(instance.get()))
                device = found;
        const auto type = typeId("ZEB GmbH Global Variable Writer");
        const auto variant = m_core->actorVariantRegistry()->getAVD(
            subprogram, type, util::XmlString(std::string(variable) + " writer"), device);
        if (!device || !variant)
            return nullptr;
        const auto block =
            controller->createActor(type, QPointF(), QSize(-1, -1), device, variant->getId(), false);
        controller->setData(block->index(), QString::fromLatin1(variable), tolvane::sdf::model::Name);
        return block;
    }

private:
    std::shared_ptr<HelpfulServices> m_services;
};

// The demonstration "Blink": its chart switches a pin and counts the
// periods in global variables.
class BlinkProject : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        project_file::loadInstalledTables(testing_support::stagedDataDir());
        util::PluginLoader::singleton().addGlobalSearchPath(testing_support::binDir());
    }

    BlinkProject() {
        util::XmlSerializer serializer;
        const auto document =
            project_file::parse(serializer, project_file::fixture("Blink.xml"));
        project.setOrvogenProject(project_file::read(*document));
        project.createSkill();
    }

    // A controller with the blocks of the subprogram that holds a block of
    // that name.
    std::shared_ptr<tolvane::sdf::model::Model> controllerWith(const QString& block) {
        const auto& core = *project.orvogenProject();
        for (auto entry = core.getSDFModelsBegin(); entry != core.getSDFModelsEnd(); ++entry) {
            const auto graph = (*entry)->getSDFGraph();
            QList<std::shared_ptr<orvogen::sdf::Actor>> actors;
            for (auto [vertex, end] = boost::vertices(graph->getGraph()); vertex != end; ++vertex)
                actors << graph->getActor(*vertex);
            if (std::none_of(actors.begin(), actors.end(),
                             [&](const auto& actor) { return actor->getName().toQString() == block; }))
                continue;
            auto controller = tolvane::sdf::model::Model::create(*entry, project);
            tolvane::sdf::model::SubprogramControllers::connect(project, *controller);
            for (const auto& actor : actors)
                controller->createActorItem(actor, QPointF(), QSize(-1, -1), true, false);
            m_controllers.push_back(controller);
            return controller;
        }
        return nullptr;
    }
    static std::shared_ptr<tolvane::sdf::model::ActorItem>
    blockIn(const tolvane::sdf::model::Model& controller, const QString& name) {
        for (const auto& block : controller.actorItems())
            if (block->data(tolvane::sdf::model::Name).toString() == name)
                return block;
        return nullptr;
    }

    tolvane::project::Project project;

private:
    std::vector<std::shared_ptr<tolvane::sdf::model::Model>> m_controllers;
};

// The table of the tab with that text.
inline StateWidgetTable* tableOn(StateWidget& tables, const QString& tab) {
    for (int position = 0; position < tables.count(); ++position)
        if (tables.tabText(position) == tab)
            return qobject_cast<StateWidgetTable*>(tables.widget(position));
    return nullptr;
}

inline QStringList tabTexts(const QTabWidget& tabs) {
    QStringList texts;
    for (int position = 0; position < tabs.count(); ++position)
        texts << tabs.tabText(position);
    return texts;
}

inline QStringList columnTexts(const QTableWidget& table, int column) {
    QStringList texts;
    for (int row = 0; row < table.rowCount(); ++row)
        texts << table.item(row, column)->text();
    return texts;
}

inline bool isEditable(const QTableWidgetItem& cell) {
    return cell.flags().testFlags(Qt::ItemIsEditable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
}

// Shows the table in the active window, where editors take the focus and
// give it back as they do for the user.
inline void showActive(QWidget& table) {
    table.show();
    table.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&table));
}

// Opens the cell's editor by making it the current cell, on which the table
// starts editing.
template <class Editor> Editor* openEditor(QTableWidget& table, int row, int column) {
    // The user leaves the editor open before; it closes in a queued call and
    // is deleted later.
    table.setFocus();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (table.currentRow() == row && table.currentColumn() == column)
        table.setCurrentCell(-1, -1);
    table.setCurrentCell(row, column);
    const QRect cell = table.visualItemRect(table.item(row, column));
    for (Editor* editor : table.viewport()->findChildren<Editor*>())
        if (editor->isVisible() && editor->geometry().contains(cell.center()))
            return editor;
    return nullptr;
}

// Chooses the type in the list and leaves it with Return, which commits it
// in a queued call.
inline void chooseType(QComboBox& types, const QString& type) {
    types.setCurrentIndex(types.findText(type));
    QTest::keyClick(&types, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Closes the popup menu a click opens, as the user would.
inline void closePopupSoon() {
    QTimer::singleShot(0, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
}

// Types the text into the value editor's field and leaves it with Return.
inline void typeValue(plugin::gui::widgets::ValueEdit& editor, const QString& text) {
    auto* field = qobject_cast<QLineEdit*>(editor.currentWidget());
    ASSERT_NE(field, nullptr);
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

} // namespace dialog_testing
