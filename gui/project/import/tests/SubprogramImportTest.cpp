/*
 * Tests the import of subprograms from another project file, and the two dialogs that prepare it.
 * The fixture writes a demonstration project with an added layout part to a temporary directory
 * and opens a new plain project in a view. The import tests compare subprogram names, variables,
 * tabs and the undo stack before and after the call. The dialog tests need no file: they pass
 * hand-made maps to the constructors and work the widgets with key presses and mouse clicks.
 */
#include "../../document/tests/ProjectFixture.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/SDFGraph.h"
#include "testing/CapturedLog.h"
#include "testing/TemporaryDirectory.h"
#include "tolvane/project/GlobalVariable.h"
#include "tolvane/project/View.h"
#include "tolvane/project/actions/AddGlobalVariable.h"
#include "tolvane/project/import/DeviceMappingDialog.h"
#include "tolvane/project/import/SdfDialog.h"
#include "zeb_qt_testing/Application.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using tolvane::project::Project;

std::string demoText(const char* name) {
    // Binary mode keeps the bytes of the file as they are, without any conversion of line ends.
    std::ifstream in(project_file::fixture(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The demonstration "Blink" ("Light on", "Light off"; the global variables
// lit_periods and dark_periods) with a layout part, when asked for.
std::string blinkProject(bool withLayout) {
    std::string text = demoText("Blink.xml");
    // The layout goes in just before the last closing model tag, as the last child of that
    // element. If the tag were missing, rfind() would give npos and insert() would throw
    // std::out_of_range, so a changed demonstration file shows up at once.
    if (withLayout)
        text.insert(
            text.rfind("</md:model>"),
            "<md:layout><md:sdfs>"
            "<md:sdf md:sdfmodel=\"sdfmodel_on\" md:tab=\"1\"><md:units/><md:nets/><md:texts/></md:sdf>"
            "<md:sdf md:sdfmodel=\"sdfmodel_off\" md:tab=\"2\"><md:units/><md:nets/><md:texts/></md:sdf>"
            "</md:sdfs><md:sfcs><md:sfc md:sfcmodel=\"sfcmodel_blink\"/></md:sfcs></md:layout>");
    return text;
}

// Controllers as the dataflow editor makes them: one read with a layout
// shows the subprogram's blocks and tells them when they join or leave the
// project, so that the devices count their uses; a plain one shows none.
class BlockCountingControllers : public project_testing::StandInControllers {
public:
    tolvane::project::ProgramPtr
    readSubprogramController(const std::shared_ptr<orvogen::sdf::Model>& subprogram,
                             const xercesc::DOMElement&, tolvane::project::Project& project,
                             const std::shared_ptr<orvogen::gen::session::SerializationIdSession>&) override {
        // The controller is made like a plain one; being listed in m_showingBlocks is what sets it
        // apart. The layout element itself is not looked at.
        const auto controller = createSubprogramController(subprogram, project);
        m_showingBlocks.insert(controller.get());
        return controller;
    }
    void notifyBlocks(tolvane::project::Program& controller, bool joined) override {
        // The base class does its part for both kinds of controller; only those read with a layout
        // go on to tell the blocks.
        StandInControllers::notifyBlocks(controller, joined);
        if (!m_showingBlocks.contains(&controller))
            return;
        const auto subprogram = std::dynamic_pointer_cast<orvogen::sdf::Model>(controller.program());
        const auto& graph = subprogram->getSDFGraph()->getGraph();
        const auto role =
            joined ? orvogen::observer::GraphElementAdded : orvogen::observer::GraphElementRemoved;
        // Each actor in the subprogram's graph is told by itself, with the subprogram as the
        // sender and the role for joining or leaving.
        for (auto [vertex, end] = boost::vertices(graph); vertex != end; ++vertex)
            graph[*vertex].actor->notify(role, subprogram.get(),
                                         zeb::core::variant::Variant(graph[*vertex].actor));
    }

private:
    // The raw pointers serve only as keys for the lookup in notifyBlocks(); the set owns nothing.
    QSet<const tolvane::project::Program*> m_showingBlocks;
};

// A new project (subprogram "Step1", the devices "Generic", "Variables" and
// the board) shown in a view, importing from "Blink".
class SubprogramImport : public ::testing::Test {
protected:
    // Runs once, before the first fixture is constructed, since createPlainProject() looks its
    // device types up in a registry.
    static void SetUpTestSuite() { project_file::loadInstalledTables(testing_support::stagedDataDir()); }

    SubprogramImport() {
        // The controllers are set before the project gets its content, so that they are there for
        // the chart and the subprogram it makes.
        Project::setProgramControllers(m_controllers);
        auto* project = new Project;
        project->createPlainProject();
        // The fixture keeps only the view; project() asks it for the project each time.
        m_view = new tolvane::project::View(project);
        m_file =
            QFileInfo(QString::fromStdString(m_directory.file("blink.orvo", blinkProject(true)).string()));
    }
    ~SubprogramImport() override {
        // The view goes first, while the controllers are still set; only then are they withdrawn
        // for the next test.
        delete m_view;
        Project::setProgramControllers(nullptr);
    }

    Project& project() const { return *m_view->project(); }
    QUndoStack& stack() const { return *project().undoStack(); }
    // The names come in the order of the core project, which the tests rely on to find newly added
    // ones at the end.
    QStringList subprogramNames() const {
        QStringList names;
        const auto core = project().orvogenProject();
        for (auto subprogram = core->getSDFModelsBegin(); subprogram != core->getSDFModelsEnd(); ++subprogram)
            names.append((*subprogram)->getName().toQString());
        return names;
    }
    QStringList tabTitles() const {
        QStringList titles;
        for (int tab = 0; tab < m_view->count(); ++tab)
            titles.append(m_view->tabText(tab));
        return titles;
    }
    std::shared_ptr<orvogen::sdf::Model> subprogram(const QString& name) const {
        const auto core = project().orvogenProject();
        const auto found = core->findSDFModel(util::XmlString(name));
        // The end iterator must not be dereferenced, so an unknown name gives a null pointer.
        return found == core->getSDFModelsEnd() ? nullptr : *found;
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    util::XmlSerializer m_running;
    testing_support::TemporaryDirectory m_directory;
    std::shared_ptr<BlockCountingControllers> m_controllers = std::make_shared<BlockCountingControllers>();
    tolvane::project::View* m_view = nullptr;
    QFileInfo m_file;
};

TEST_F(SubprogramImport, PrescanListsTheSubprogramsWithTheirDevicesAndTheDevicesWithTheirTypes) {
    QMap<QString, QStringList> subprograms;
    QMap<QString, QString> devices;
    ASSERT_TRUE(project().getSDFsAndDevs(m_file, &subprograms, &devices));
    // QMap returns its keys sorted, so "Light off" comes first whatever the order in the file.
    EXPECT_EQ(subprograms.keys(), (QStringList{"Light off", "Light on"}));
    EXPECT_TRUE(subprograms.value("Light on").contains("Trenvik Vesk"));
    EXPECT_EQ(devices.value("Trenvik Vesk"), "Trenvik Vesk");
    // One null output is enough for a refusal, even if the other one is usable.
    EXPECT_FALSE(project().getSDFsAndDevs(m_file, nullptr, &devices));
}

// Names clash with the project's own: the imported subprogram takes a free
// one. A global variable the project has stays as it is.
TEST_F(SubprogramImport, BringsSubprogramsAndMissingVariablesAsOneUndoableStep) {
    // This subprogram is added to the core project directly, past the undo stack, and clashes with
    // a name in the file.
    project().orvogenProject()->addSDFModel(
        orvogen::sdf::Model::create(project().orvogenProject().get(), util::XmlString("Light on")));
    project().push(new tolvane::project::actions::AddGlobalVariable("lit_periods", "int32", &project()));
    // Pushing the variable left a step on the stack; clearing it lets the count below show the
    // import alone.
    stack().clear();
    const auto litPeriods = project().getGlobalVariable("lit_periods");
    const QStringList before = subprogramNames();

    project().importSDFsIntoProject(m_file, {"Light on", "Light off"},
                                    {{"Generic", "Generic"}, {"Trenvik Vesk", "Trenvik Vesk"}});
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0), "Add subprograms");
    const QStringList after = subprogramNames();
    ASSERT_EQ(after.size(), before.size() + 2);
    EXPECT_TRUE(after.contains("Light off"));
    // The two imported names are the last two, in either order. Whichever of them is not "Light
    // off" must be the renamed "Light on".
    const QString renamed =
        after.at(after.size() - 2) == "Light off" ? after.last() : after.at(after.size() - 2);
    EXPECT_TRUE(renamed.startsWith("Light on") && renamed != "Light on") << renamed.toStdString();
    // Comparing pointers shows that the very same variable object is still there, not an equal one
    // made by the import.
    EXPECT_EQ(project().getGlobalVariable("lit_periods"), litPeriods);
    ASSERT_NE(project().getGlobalVariable("dark_periods"), nullptr);
    EXPECT_TRUE(tabTitles().contains("Light off"));
    // The import raises each new subprogram, so the last tab is the current one.
    EXPECT_EQ(m_view->currentIndex(), m_view->count() - 1);
    // Kept for the check after redo, which expects this same controller and not a newly made one.
    const auto controller = project().getModelController(subprogram("Light off"));

    // A single undo has to take back the subprograms, the added variable and the tabs together,
    // and leave what was there before the import.
    stack().undo();
    EXPECT_EQ(subprogramNames(), before);
    EXPECT_EQ(project().getGlobalVariable("dark_periods"), nullptr);
    EXPECT_EQ(project().getGlobalVariable("lit_periods"), litPeriods);
    EXPECT_EQ(tabTitles(), QStringList{"Main Program"});
    stack().redo();
    EXPECT_EQ(subprogramNames(), after);
    EXPECT_EQ(project().getModelController(subprogram("Light off")), controller);
    EXPECT_TRUE(tabTitles().contains("Light off"));
}

TEST_F(SubprogramImport, AFileWithoutLayoutChangesNothing) {
    const QFileInfo bare(QString::fromStdString(m_directory.file("bare.orvo", blinkProject(false)).string()));
    const QStringList before = subprogramNames();
    // The capture starts after the file is written and before the import, so that it sees the
    // import's own message.
    const testing_support::CapturedLog log;
    project().importSDFsIntoProject(bare, {"Light on"}, {});
    EXPECT_EQ(subprogramNames(), before);
    EXPECT_EQ(stack().count(), 0);
    EXPECT_EQ(project().getGlobalVariable("lit_periods"), nullptr);
    ASSERT_EQ(log.complaints().size(), 1u);
    // rfind() with position 0 can match only at the start, so this checks the prefix and leaves
    // the wording of the reason open.
    EXPECT_EQ(log.complaints().front().rfind(
                  "Error: Error loading file \"" + bare.filePath().toStdString() + "\": ", 0),
              0u);
    // An empty list of names returns before the file is even loaded, so the good file adds no step
    // either.
    project().importSDFsIntoProject(m_file, {}, {});
    EXPECT_EQ(stack().count(), 0);
}

using ImportDialogs = SubprogramImport;

// Two devices of the other project may not share one device of this one.
TEST_F(ImportDialogs, EachDeviceOfTheProjectServesOneDeviceOfTheOther) {
    // The new project has one device of type "Generic" and none of type "Lamp": g1 and g2 compete
    // for the same device, and x has nothing to choose from.
    tolvane::project::import::DeviceMappingDialog dialog(
        {{"g1", "Generic"}, {"g2", "Generic"}, {"x", "Lamp"}}, project());
    dialog.show();
    const auto combos = dialog.findChildren<QComboBox*>();
    ASSERT_EQ(combos.size(), 3);
    QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    // g1 and g2 both still have a candidate, so the choice is not complete. The row of x does not
    // count, as it offers only the unassigned entry.
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_TRUE(combos.at(0)->isEnabled());
    EXPECT_FALSE(combos.at(2)->isEnabled());

    combos.at(0)->setFocus();
    // One step down moves from entry 0, unassigned, to entry 1. The index change runs update() and
    // takes the device away from g2.
    QTest::keyClick(combos.at(0), Qt::Key_Down);
    EXPECT_EQ(combos.at(0)->currentText(), "Generic");
    EXPECT_EQ(combos.at(1)->count(), 1);
    EXPECT_FALSE(combos.at(1)->isEnabled());
    EXPECT_TRUE(ok->isEnabled());
    zeb_qt_testing::saveScreenshot(dialog, "device_mapping_dialog");
    // Unassigned rows are left out of the mapping, so g2 and x do not appear.
    EXPECT_EQ(dialog.getMapping(), (QMap<QString, QString>{{"g1", "Generic"}}));

    // Going back to entry 0 frees the device: g2 has two entries again, and OK waits for a choice
    // once more.
    QTest::keyClick(combos.at(0), Qt::Key_Up);
    EXPECT_EQ(combos.at(1)->count(), 2);
    EXPECT_FALSE(ok->isEnabled());
}

TEST_F(ImportDialogs, SubprogramsThatNeedAnUnmappedDeviceCannotBeChosen) {
    // A needs a mapped device and "Variables", which needs no mapping; B needs the unmapped x; C
    // needs nothing. So only B may be grey.
    tolvane::project::import::SdfDialog dialog({{"A", {"g1", "Variables"}}, {"B", {"x"}}, {"C", {}}},
                                               {{"g1", "Generic"}, {"x", "Lamp"}}, {{"g1", "Generic"}});
    dialog.resize(360, 240);
    dialog.show();
    auto* list = dialog.findChild<QListWidget*>();
    ASSERT_EQ(list->count(), 3);
    QListWidgetItem* b = list->findItems("B", Qt::MatchExactly).front();
    EXPECT_FALSE(b->flags() & Qt::ItemIsEnabled);
    // The blank line comes from two line breaks: the heading ends with one, and each missing
    // device starts with one.
    EXPECT_EQ(b->toolTip(), "Required but unavailable devices:\n\nx (Lamp)");
    const auto labels = dialog.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front()->text(),
              "Items which are grayed out cannot be imported due to improper device configuration.");
    QPushButton* import = nullptr;
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == "Import")
            import = button;
    ASSERT_NE(import, nullptr);
    EXPECT_FALSE(import->isEnabled());

    // In multi-selection mode a click adds an item without dropping the others. The click on B
    // must have no effect.
    for (const char* name : {"A", "B", "C"})
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->findItems(name, Qt::MatchExactly).front()).center());
    EXPECT_TRUE(import->isEnabled());
    QStringList chosen = dialog.getSelection();
    // Sorted first, so that the check does not depend on the order in which the list reports its
    // selection.
    chosen.sort();
    EXPECT_EQ(chosen, (QStringList{"A", "C"}));
    zeb_qt_testing::saveScreenshot(dialog, "subprogram_import_dialog");

    // Here the only subprogram lacks its device, 1 of 1, which brings up the other text.
    tolvane::project::import::SdfDialog none({{"B", {"x"}}}, {{"x", "Lamp"}}, {});
    EXPECT_EQ(
        none.findChild<QLabel*>()->text(),
        "Due to the device configuration there is no subprogram that can be imported into this project.");
}

} // namespace
