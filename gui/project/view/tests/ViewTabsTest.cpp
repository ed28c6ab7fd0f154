// A project's view with the editors' own tabs, over a new project of the
// started program: the export of its drawings, the global actions that follow
// the current tab and the tabs that follow a run.

#include "../../../shell/startup/tests/StartedProgram.h"
#include "ViewTesting.h"
#include "testing/ExternalCommand.h"
#include "tolvane/Actions.h"
#include "tolvane/project/Manager.h"
#include "tolvane/project/Project.h"
#include "tolvane/project/SDFView.h"
#include "tolvane/project/SFCView.h"
#include "tolvane/project/View.h"
#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/schematic/Model.h"
#include "tolvane/sfc/model/Model.h"
#include "tolvane/sfc/schematic/Model.h"
#include "zeb_qt_testing/Application.h"

#include <QGraphicsScene>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUndoStack>
#include <deque>
#include <gtest/gtest.h>

namespace view_tabs_testing {
namespace {

using tolvane::Actions;
using tolvane::project::Manager;
using tolvane::project::Project;
using tolvane::project::View;
using tolvane::project::exporting::ProgramExport;
using view_testing::AnsweredExport;

// A view whose prompts the test answers.
class AnsweredView : public View {
public:
    using View::View;

    std::deque<QString> nameAnswers;
    QStringList exportMessages;

protected:
    bool askSubprogramName(const QString&, bool, const QStringList&, QString& name) override {
        name = nameAnswers.front();
        nameAnswers.pop_front();
        return true;
    }
    std::unique_ptr<ProgramExport> createExport() override {
        return std::make_unique<AnsweredExport>(this, exportMessages);
    }
};

QString run(const std::string& program, const std::vector<std::string>& arguments) {
    const testing_support::ProcessResult result = testing_support::runProcess(program, arguments);
    EXPECT_TRUE(result.finished && result.exitCode == 0) << program << ": " << result.errors;
    return QString::fromStdString(result.output);
}

int pdfPageCount(const QString& file) {
    const auto match = QRegularExpression(R"(Pages:\s+(\d+))").match(run("pdfinfo", {file.toStdString()}));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

class ProjectViewTabs : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_program = std::make_unique<startup_testing::StartedProgram>("en"); }
    static void TearDownTestSuite() { s_program.reset(); }
    static inline std::unique_ptr<startup_testing::StartedProgram> s_program;

    ProjectViewTabs() {
        Project* project = Manager::singleton().createNewProject();
        Manager::singleton().setActiveProject(project);
        m_view = new AnsweredView(project);
        m_view->resize(1000, 600);
    }
    ~ProjectViewTabs() override {
        delete m_view;
        Manager::singleton().setActiveProject(nullptr);
        // No scene hears them any more.
        Actions::singleton().showData.setChecked(false);
        Actions::singleton().showToolTips.setChecked(false);
    }

    Project& project() const { return *m_view->project(); }
    std::shared_ptr<orvogen::sdf::Model> subprogram(const char* name) const {
        return view_testing::subprogramNamed(project(), name);
    }
    int tabOf(const char* name) const { return view_testing::tabOf(*m_view, name); }
    std::shared_ptr<tolvane::sdf::model::Model>
    controllerOf(const std::shared_ptr<orvogen::sdf::Model>& core) const {
        return std::dynamic_pointer_cast<tolvane::sdf::model::Model>(project().getModelController(core));
    }
    std::shared_ptr<tolvane::sdf::model::Model> controllerOf(const char* name) const {
        return controllerOf(subprogram(name));
    }
    QGraphicsScene& sceneOf(const char* name) const {
        return *qobject_cast<tolvane::project::SDFView*>(m_view->widget(tabOf(name)))->model();
    }
    // How many items the scenes of the main program and of Step1 have selected.
    qsizetype chartSelection() const {
        return qobject_cast<tolvane::project::SFCView*>(m_view->widget(0))->model()->selectedIndexes().size();
    }
    qsizetype subprogramSelection() const { return sceneOf("Step1").selectedItems().size(); }
    void addSubprogram(const QString& name) {
        m_view->nameAnswers.push_back(name);
        m_view->newSdf();
    }
    QString path(const QString& name) const { return m_directory.filePath(name); }

    QTemporaryDir m_directory;
    AnsweredView* m_view = nullptr;
};

// The main program first, then the subprograms by name; the export puts the
// tabs and the project's layout flag back as it found them.
TEST_F(ProjectViewTabs, TheProjectExportPrintsAPagePerProgramAndLeavesTheTabsAsTheyWere) {
    addSubprogram("Filter");
    m_view->setCurrentIndex(0);
    project().setLayoutModified(false);
    ASSERT_EQ(m_view->count(), 2);
    ASSERT_EQ(tabOf("Step1"), -1);

    m_view->exportProjectToPdfPs(path("project.pdf"));
    EXPECT_TRUE(m_view->exportMessages.isEmpty()) << m_view->exportMessages.join('\n').toStdString();
    ASSERT_EQ(pdfPageCount(path("project.pdf")), 3);
    QStringList titles;
    for (int page = 1; page <= 3; ++page)
        titles << run("pdftotext", {"-f", std::to_string(page), "-l", std::to_string(page),
                                    path("project.pdf").toStdString(), "-"})
                      .trimmed()
                      .split('\n')
                      .last();
    EXPECT_EQ(titles, (QStringList{"Main Program", "Filter", "Step1"}));

    EXPECT_EQ(m_view->count(), 2);
    EXPECT_EQ(tabOf("Step1"), -1);
    EXPECT_EQ(m_view->currentIndex(), 0);
    EXPECT_FALSE(project().isLayoutModified());
}

// Each export takes the current tab's drawing; a subprogram without blocks
// still has one.
TEST_F(ProjectViewTabs, TheProgramExportsTakeTheCurrentTab) {
    m_view->exportProgramToImage(path("main.png"));
    const QImage chart(path("main.png"));
    EXPECT_FALSE(chart.isNull());
    m_view->on_raiseView(subprogram("Step1"));
    m_view->exportProgramToPdfPs(path("step1.pdf"));
    EXPECT_EQ(pdfPageCount(path("step1.pdf")), 1);
    EXPECT_TRUE(m_view->exportMessages.isEmpty()) << m_view->exportMessages.join('\n').toStdString();
}

// What the global actions offer and act on, per kind of tab: the selection
// actions reach the current tab's scene only; connector values and dynamic
// help are for subprograms. Every tab change counts as a change of the
// project's layout, and the tab's program becomes the active one.
TEST_F(ProjectViewTabs, TheGlobalActionsFollowTheCurrentTab) {
    Actions& actions = Actions::singleton();
    m_view->on_raiseView(subprogram("Step1"));
    // The subprogram's scene gets a text to select.
    qobject_cast<tolvane::sdf::schematic::Model*>(&sceneOf("Step1"))->addNewTextItem();
    struct Case {
        int tab;
        bool subprogram;
    };
    for (const Case& test : {Case{0, false}, Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(test.tab);
        project().setLayoutModified(false);
        m_view->setCurrentIndex(test.tab);
        EXPECT_TRUE(project().isLayoutModified());
        EXPECT_EQ(project().activeProgram(),
                  test.subprogram ? project().getModelController(subprogram("Step1")) : project().sfcModel());
        for (QAction* action : {&actions.showData, &actions.showToolTips, &actions.dynamicHelpAction})
            EXPECT_EQ(action->isEnabled(), test.subprogram) << action->text().toStdString();

        actions.selectAllAction.trigger();
        EXPECT_EQ(subprogramSelection() > 0, test.subprogram);
        EXPECT_EQ(chartSelection() > 0, !test.subprogram);
        actions.clearSelectionAction.trigger();
        EXPECT_EQ(subprogramSelection() + chartSelection(), 0);
    }
}

// Switching tabs sets the actions' check marks to the new tab's scene
// without touching the old one's; a subprogram starts showing values.
TEST_F(ProjectViewTabs, ShowingConnectorValuesReachesOnlyTheCurrentSubprogram) {
    Actions& actions = Actions::singleton();
    addSubprogram("Filter");
    m_view->on_raiseView(subprogram("Step1"));
    const auto step1 = controllerOf("Step1");
    const auto filter = controllerOf("Filter");
    using Controller = tolvane::sdf::model::Model;
    struct Case {
        const char* tab; // null: the main program's
        QAction* trigger;
        bool valuesChecked;
        bool descriptionsChecked;
        int step1;
        int filter;
    };
    const std::vector<Case> cases = {
        {"Step1", nullptr, true, false, Controller::ShowData, Controller::ShowData},
        {"Step1", &actions.showData, false, false, Controller::NoValues, Controller::ShowData},
        {"Filter", nullptr, true, false, Controller::NoValues, Controller::ShowData},
        {"Filter", &actions.showToolTips, false, true, Controller::NoValues, Controller::ShowToolTips},
        {nullptr, nullptr, false, false, Controller::NoValues, Controller::ShowToolTips},
        {"Step1", nullptr, false, false, Controller::NoValues, Controller::ShowToolTips},
        {"Step1", &actions.showData, true, false, Controller::ShowData, Controller::ShowToolTips},
    };
    for (std::size_t step = 0; step < cases.size(); ++step) {
        const Case& test = cases[step];
        SCOPED_TRACE(step);
        m_view->setCurrentIndex(test.tab ? tabOf(test.tab) : 0);
        if (test.trigger)
            test.trigger->trigger();
        EXPECT_EQ(actions.showData.isChecked(), test.valuesChecked);
        EXPECT_EQ(actions.showToolTips.isChecked(), test.descriptionsChecked);
        EXPECT_EQ(step1->valueDisplay(), test.step1);
        EXPECT_EQ(filter->valueDisplay(), test.filter);
    }
}

// An edit of a subprogram, also by undo, shows its tab, reopening a closed
// one; a chart edit shows the main program. Neither while the tabs are held.
TEST_F(ProjectViewTabs, AnEditShowsTheTabOfItsProgram) {
    m_view->on_raiseView(subprogram("Step1"));
    qobject_cast<tolvane::sdf::schematic::Model*>(&sceneOf("Step1"))->addNewTextItem();
    m_view->closeCurrentTab();
    ASSERT_EQ(tabOf("Step1"), -1);

    m_view->setRaiseTabOnModelChange(false);
    project().undoStack()->undo();
    EXPECT_EQ(tabOf("Step1"), -1);
    m_view->setRaiseTabOnModelChange(true);
    project().undoStack()->redo();
    ASSERT_NE(tabOf("Step1"), -1);
    EXPECT_EQ(m_view->currentIndex(), tabOf("Step1"));

    // A subprogram that leaves the project takes its tab along for good.
    addSubprogram("Filter");
    ASSERT_NE(tabOf("Filter"), -1);
    const auto filter = subprogram("Filter");
    project().undoStack()->undo();
    EXPECT_EQ(subprogram("Filter"), nullptr);
    EXPECT_EQ(m_view->count(), 2);
    emit controllerOf(filter)->modelChanged(controllerOf(filter).get(), tolvane::sdf::model::ModelIndex(),
                                            tolvane::sdf::model::Position);
    EXPECT_EQ(m_view->count(), 2);

    const auto chart = std::dynamic_pointer_cast<tolvane::sfc::model::Model>(project().sfcModel());
    using Role = tolvane::sfc::model::DataRole;
    struct Case {
        Role role;
        bool showsMainProgram;
    };
    for (const Case& test :
         {Case{Role::Active, false}, Case{Role::ConditionValid, false}, Case{Role::SubprogramName, true}}) {
        m_view->setCurrentIndex(tabOf("Step1"));
        emit chart->modelChanged(chart.get(), tolvane::sfc::model::ModelIndex(), test.role);
        EXPECT_EQ(m_view->currentIndex() == 0, test.showsMainProgram) << static_cast<int>(test.role);
    }
}

// While the project follows the run, a step that becomes active shows the
// tab of its subprogram, opening it when it is closed.
TEST_F(ProjectViewTabs, FollowingTheRunShowsTheActiveStepsSubprogram) {
    addSubprogram("Filter");
    const auto steps = project().orvogenProject()->getSFCSimples(subprogram("Step1"));
    ASSERT_EQ(steps.size(), 1u);
    const auto step = *steps.begin();
    struct Case {
        bool follow;
        bool raise;
        bool tabOpen;
        bool shown;
    };
    for (const Case& test : {Case{false, true, false, false}, Case{true, false, true, false},
                             Case{true, true, false, true}, Case{true, true, true, true}}) {
        SCOPED_TRACE(testing::Message() << test.follow << test.raise << test.tabOpen);
        if (test.tabOpen)
            m_view->on_raiseView(subprogram("Step1"), false);
        else if (tabOf("Step1") != -1)
            m_view->removeSDFView(project().getModelController(subprogram("Step1")));
        m_view->setCurrentIndex(tabOf("Filter"));
        project().setFollowActiveProgram(test.follow);
        m_view->setRaiseTabOnModelChange(test.raise);
        project().setExecutionState(step, true);
        EXPECT_EQ(m_view->currentIndex() == tabOf("Step1"), test.shown);
        EXPECT_EQ(tabOf("Step1") != -1, test.tabOpen || test.shown);
        m_view->setRaiseTabOnModelChange(true);
        project().setFollowActiveProgram(false);
        project().setExecutionState(step, false);
    }
}

// The view with the demonstration project that blinks the LED.
TEST_F(ProjectViewTabs, ShowsTheBlinkyDemonstration) {
    QMap<int, std::shared_ptr<orvogen::sdf::Model>> tabs;
    int activeTab = -1;
    const QFileInfo file(QString::fromStdString(
        (testing_support::stagedDataDir() / "examples" / "Trenvik Vesk" / "blinky.trvx").string()));
    Project* blinky = Manager::singleton().createProjectFromFile(file, &tabs, &activeTab);
    ASSERT_NE(blinky, nullptr);
    AnsweredView view(blinky);
    view.openTabs(tabs, activeTab);
    view.resize(1100, 650);
    view.show();
    EXPECT_EQ(view.tabText(0), "Main Program");
    for (const auto& controller : blinky->sdfModels())
        view.on_raiseView(std::dynamic_pointer_cast<orvogen::sdf::Model>(controller->program()));
    ASSERT_GT(view.count(), 1);
    EXPECT_TRUE(Actions::singleton().showData.isEnabled());
    zeb_qt_testing::saveScreenshot(view, "project_view_blinky");
    view.setCurrentIndex(0);
    zeb_qt_testing::saveScreenshot(view, "project_view_blinky_main");
}

} // namespace
} // namespace view_tabs_testing
