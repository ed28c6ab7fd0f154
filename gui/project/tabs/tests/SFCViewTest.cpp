// The main-program tab over a chart, inside a tab widget the way a project's
// view holds it, driven by mouse clicks and the global actions.

#include "tolvane/project/SFCView.h"

#include "../../../chart_editor/scene/tests/ChartSceneFixture.h"
#include "tolvane/project/Manager.h"
#include "tolvane/project/SFCToolBar.h"
#include "tolvane/project/View.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <regex>

namespace chart_scene_testing {
namespace {

using tolvane::project::Manager;
using tolvane::project::SFCToolBar;
using tolvane::project::SFCView;

// The chart base class supplies the chart, its text form and the undo stack; this class puts the
// chart into a tab and drives it by clicks. A test calls showTab() first, then selects an item,
// uses a tool or a global action, and compares text() or the signals.
class MainProgramTab : public ChartSceneTest {
protected:
    // This body runs before m_tabs and its pages are destroyed. Showing the tab disables the
    // global fit action, so it is enabled again for tests that follow.
    ~MainProgramTab() override {
        Manager::singleton().setActiveProject(nullptr);
        Manager::done();
        tolvane::Actions::singleton().fit.setEnabled(true);
    }

    // The chart's tab as the current tab of the active project, beside a
    // second page that stands for a subprogram's tab.
    void showTab(const std::string& chart) {
        makeChart(chart);
        showTabOf(m_controller);
    }
    // Takes any chart model, so a test can also show one that makeChart() did not build. The order
    // of the pages matters: index 0 is the chart and index 1 the second page, and tests switch by
    // these numbers.
    void showTabOf(const std::shared_ptr<tolvane::sfc::model::Model>& controller) {
        m_tab = new SFCView(nullptr, controller);
        m_tabs.addTab(m_tab, "Main");
        m_tabs.addTab(new QWidget, "Sub");
        m_tabs.resize(1100, 600);
        Manager::singleton().setActiveProject(controller->project());
        m_tabs.show();
        QApplication::setActiveWindow(&m_tabs);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_tabs));
    }

    void clickChartItem(const SFCItemPtr& core) {
        // The grab point is in the item's own coordinates and passes through the scene to the
        // viewport, which receives the click.
        const ModelItem& item = *m_tab->model()->item(indexOf(core));
        const QPoint at = m_tab->chartView()->mapFromScene(item.mapToScene(grabPoint(core)));
        QTest::mouseClick(m_tab->chartView()->viewport(), Qt::LeftButton, {}, at);
    }
    // Clicks the tool's button, or triggers the action as a menu would for
    // the tools not on the bar.
    void useTool(Scene::EditAction code) {
        QAction* action = m_tab->insertActions()[code];
        // A disabled tool would ignore the click or the trigger without a word, so this reports it
        // where it happens.
        ASSERT_TRUE(action->isEnabled());
        // widgetForAction() gives null for an action that is not on the bar, as with the two
        // parallel branch tools, and the action is then triggered directly.
        if (auto* button = qobject_cast<QToolButton*>(toolBar().widgetForAction(action)))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            action->trigger();
    }
    // For charts the test did not write: finds the step by its shown name.
    static void clickStepNamed(SFCView& tab, const QString& name) {
        const ModelItem* step = nullptr;
        for (QGraphicsItem* item : tab.model()->items()) {
            // The scene can hold items of other kinds, which the cast skips. If several steps
            // share the name, the last one found is clicked.
            if (auto* chartItem = dynamic_cast<ModelItem*>(item);
                chartItem && tab.model()->data(chartItem->index(), DataRole::Name).toString() == name)
                step = chartItem;
        }
        ASSERT_TRUE(step) << name.toStdString();
        QTest::mouseClick(tab.chartView()->viewport(), Qt::LeftButton, {},
                          tab.chartView()->mapFromScene(step->mapToScene(78, 38)));
    }
    SFCToolBar& toolBar() const { return *m_tab->findChild<SFCToolBar*>(); }

    QList<int> enabledCodes() const {
        QList<int> codes;
        // The seven insert tools have the codes 0 to 6, which are also their positions in
        // insertActions(). Counting up gives a sorted list.
        for (int code = 0; code < 7; ++code) {
            if (m_tab->insertActions()[code]->isEnabled())
                codes.append(code);
        }
        return codes;
    }
    QList<int> permittedInsertCodes() const {
        QList<int> codes;
        for (const Scene::EditAction code : m_tab->model()->permittedActions()) {
            // The model also permits actions other than inserting; those have codes above
            // InsertJumpAfter and are left out.
            if (code <= Scene::InsertJumpAfter)
                codes.append(code);
        }
        // Sorted to match enabledCodes(), as the comparison of the lists depends on order.
        std::sort(codes.begin(), codes.end());
        return codes;
    }

    // Sets the subprogram a step runs, by name. The parameter hides the method step(), hence
    // this->step.
    void runSubprogram(const char* step, const char* subprogram) {
        m_controller->setData(indexOf(this->step(step)), subprogram, DataRole::SubprogramName);
    }

    QTabWidget m_tabs;
    // Owned by m_tabs once added. It is null until showTab() or showTabOf() has run.
    SFCView* m_tab = nullptr;
};

// Each click is checked twice: against a written list of codes, and against what the scene itself
// permits, so the buttons and the model cannot drift apart.
TEST_F(MainProgramTab, InsertActionsAreEnabledExactlyAsTheSelectionPermits) {
    showTab("S0 T(a) P[A T(x) B|C] T(b) S1 T(c) J>S0");
    EXPECT_TRUE(enabledCodes().isEmpty());
    // Clicked item, then the insert tools it permits: steps take steps and
    // parallel branches, transitions steps and alternative branches, and
    // the end of a parallel branch a jump.
    const std::vector<std::pair<SFCItemPtr, QList<int>>> cases{
        {step("S1"), {0, 1, 4, 5}},
        {topLevel(5), {0, 1, 2, 3}},
        {step("C"), {0, 1, 4, 5, 6}},
        {topLevel(1), {1, 2, 3}}, // nothing goes before the initial step
    };
    // topLevel() counts from 0, so in this chart topLevel(1) is T(a) and topLevel(5) is T(c). C
    // ends its branch of P and therefore has code 6, the jump, in addition to the codes of S1.
    for (const auto& [item, codes] : cases) {
        clickChartItem(item);
        EXPECT_EQ(enabledCodes(), codes) << data(item, DataRole::Name).toString().toStdString();
        EXPECT_EQ(enabledCodes(), permittedInsertCodes());
    }
    // A click in the empty corner clears the selection, which has to disable every insert tool
    // again.
    QTest::mouseClick(m_tab->chartView()->viewport(), Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_TRUE(m_tab->model()->selectedIndexes().isEmpty());
    EXPECT_TRUE(enabledCodes().isEmpty());
}

// Of the seven insert actions the bar holds five, in this order. The two for parallel branches
// exist in insertActions() without a button.
TEST_F(MainProgramTab, TheToolBarHoldsFiveFixedToolsWithoutTheParallelBranches) {
    showTab(plainChart);
    EXPECT_FALSE(toolBar().isMovable());
    EXPECT_EQ(toolBar().windowTitle(), "Main program tools");
    EXPECT_EQ(m_tab->toolBarArea(&toolBar()), Qt::LeftToolBarArea);
    QStringList texts;
    for (QAction* action : toolBar().actions())
        texts.append(action->text());
    EXPECT_EQ(texts, QStringList({"Insert step/transition (before).", "Insert step/transition (after).",
                                  "Insert alternative branch (left).", "Insert alternative branch (right).",
                                  "Insert jump (at the end of branch)."}));
}

TEST_F(MainProgramTab, ALanguageSwitchRenamesTheToolsAndTheToolBar) {
    showTab(plainChart);
    zeb_qt_testing::useLanguage("de");
    // The German texts are kept and compared after switching back, so the checks run with the
    // program in English again. The last check reads the action anew to show that the way back
    // works too.
    const QString title = toolBar().windowTitle();
    const QString jump = m_tab->insertActions()[Scene::InsertJumpAfter]->text();
    zeb_qt_testing::useLanguage("en");
    EXPECT_EQ(title, "Werkzeuge des Hauptprogramms");
    EXPECT_EQ(jump, "Sprung einfügen (am Ende des Zweigs).");
    EXPECT_EQ(m_tab->insertActions()[Scene::InsertJumpAfter]->text(), "Insert jump (at the end of branch).");
}

// The chart editor's help page names, in its list of tools, exactly the
// tools of the tool bar, in each language.
TEST_F(MainProgramTab, TheHelpPageListsTheToolsOfTheToolBar) {
    showTab(plainChart);
    for (const char* language : {"en", "de"}) {
        zeb_qt_testing::useLanguage(language);
        QStringList tools;
        // The bar's texts end in a full stop and may carry a mnemonic mark, while the page has
        // neither: "Insert step/transition (before)." becomes "Insert step/transition (before)".
        for (const QAction* action : toolBar().actions())
            tools.append(action->text().remove(QLatin1Char('&')).chopped(1));
        QFile page(QString::fromStdString(
            (testing_support::stagedDataDir() / "help" / language / "chart_editor.html").string()));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << page.fileName().toStdString();
        const QString html = QString::fromUtf8(page.readAll());
        // The search is limited to the list with this class, so bold entries in other lists of the
        // page do not count.
        const qsizetype start = html.indexOf(QStringLiteral("<ul class=\"tools\">"));
        ASSERT_GE(start, 0) << language;
        const QString list = html.mid(start, html.indexOf(QStringLiteral("</ul>"), start) - start);
        QStringList listed;
        const QRegularExpression entry(QStringLiteral("<li><b>([^<]*)</b>"));
        for (auto match = entry.globalMatch(list); match.hasNext();)
            listed.append(match.next().captured(1));
        // Comparing whole lists means that a missing tool, an extra one or a different order each
        // fails.
        EXPECT_EQ(listed, tools) << language;
    }
    zeb_qt_testing::useLanguage("en");
}

// One tool used on one selected item. The expected chart is written in reduced form, with N for a
// step the chart named itself and T for any transition.
struct ToolBarInsertCase {
    Scene::EditAction tool;
    std::string selected; // a step's name, or "#n" for the n-th top-level item
    std::string after;
};

class MainProgramTabInsert : public MainProgramTab,
                             public ::testing::WithParamInterface<ToolBarInsertCase> {};

TEST_P(MainProgramTabInsert, AToolInsertsAtTheSelectedStepAsOneUndoStep) {
    showTab("S0 T(a) S1 T(b) P[A|B] T(c) J>S0");
    const std::string& selected = GetParam().selected;
    // "#3" is cut to "3" and read as topLevel(3), which is T(b) in this chart. Transitions are
    // picked by position, steps by name.
    clickChartItem(selected[0] == '#' ? topLevel(std::stoi(selected.substr(1))) : step(selected));
    const std::string before = text();
    const int steps = stack().count();
    useTool(GetParam().tool);
    // An insertion that adds a step and a transition together still has to be a single undo step.
    EXPECT_EQ(stack().count(), steps + 1);
    // New steps are named by the chart: compare the structure only.
    std::string chart = std::regex_replace(text(), std::regex("Step[0-9]+"), "N");
    // Strips the conditions, so "T(a)" becomes "T". Steps such as S1 keep their names, since the
    // pattern above matches just "Step" followed by digits.
    chart = std::regex_replace(chart, std::regex("T\\([^)]*\\)"), "T");
    EXPECT_EQ(chart, GetParam().after);
    stack().undo();
    // Compared with the full text, so undo also has to restore the names and conditions that the
    // reduced form leaves out.
    EXPECT_EQ(text(), before);
}

// Each of the seven tools has one case. Before and after show in where N stands relative to S1.
// Both alternative branch cases end in A[T|T], because transitions lose their conditions here. The
// jump gives the branch ending in B its own transition and a jump back to B.
INSTANTIATE_TEST_SUITE_P(
    Tools, MainProgramTabInsert,
    ::testing::Values(
        ToolBarInsertCase{Scene::InsertStepTransitionBefore, "S1", "S0 T N T S1 T P[A|B] T J>S0"},
        ToolBarInsertCase{Scene::InsertStepTransitionAfter, "S1", "S0 T S1 T N T P[A|B] T J>S0"},
        ToolBarInsertCase{Scene::InsertAlternativeBranchLeft, "#3", "S0 T S1 A[T|T] P[A|B] T J>S0"},
        ToolBarInsertCase{Scene::InsertAlternativeBranchRight, "#1", "S0 A[T|T] S1 T P[A|B] T J>S0"},
        ToolBarInsertCase{Scene::InsertParallelBranchLeft, "S1", "S0 T P[N|S1] T P[A|B] T J>S0"},
        ToolBarInsertCase{Scene::InsertParallelBranchRight, "B", "S0 T S1 T P[A|B|N] T J>S0"},
        ToolBarInsertCase{Scene::InsertJumpAfter, "B", "S0 T S1 T P[A|B T J>B] T J>S0"}));

// S1 stays selected throughout, so the current page and the active project decide alone whether
// the delete has an effect.
TEST_F(MainProgramTab, DeleteActsOnTheChartOnlyWhileItsTabIsCurrentInTheActiveProject) {
    showTab("S0 T(a) S1 T(b) S2 T(c) J>S0");
    tolvane::project::Project other;
    clickChartItem(step("S1"));
    const std::string before = text();

    // Index 1 is the second page, which hides the chart's tab.
    m_tabs.setCurrentIndex(1);
    tolvane::Actions::singleton().removeAction.trigger();
    tolvane::Actions::singleton().removeBranchAction.trigger();
    EXPECT_EQ(text(), before) << "another tab is current";

    m_tabs.setCurrentIndex(0);
    Manager::singleton().setActiveProject(&other);
    tolvane::Actions::singleton().removeAction.trigger();
    EXPECT_EQ(text(), before) << "another project is active";

    // Makes the chart's own project active again, which also means that the local project is no
    // longer the active one when the test ends.
    Manager::singleton().setActiveProject(&m_project);
    const int steps = stack().count();
    tolvane::Actions::singleton().removeAction.trigger();
    // Deleting S1 takes the transition T(b) after it as well, so that steps and transitions still
    // alternate. Both go in one undo step.
    EXPECT_EQ(text(), "S0 T(a) S2 T(c) J>S0");
    EXPECT_EQ(stack().count(), steps + 1);
}

// running names the steps that run the subprogram before S1 is deleted; raised tells whether the
// tab has to be announced.
struct LastStepCase {
    std::vector<const char*> running;
    bool raised;
};

class MainProgramTabLastStep : public MainProgramTab, public ::testing::WithParamInterface<LastStepCase> {};

TEST_P(MainProgramTabLastStep, DeletingTheLastStepOfASubprogramRaisesItsTabWithoutMakingItCurrent) {
    showTab("S0 T(a) S1 T(b) S2 T(c) J>S0");
    const auto blink = newSubprogram("Blink");
    for (const char* step : GetParam().running)
        runSubprogram(step, "Blink");
    // Set up before the deletion, since a spy records just the signals sent after it was made.
    QSignalSpy raised(m_tab, &SFCView::raiseSDFView);
    clickChartItem(step("S1"));
    tolvane::Actions::singleton().removeAction.trigger();
    // Fatal, so that the signal count is judged only after S1 has really gone.
    ASSERT_EQ(text(), "S0 T(a) S2 T(c) J>S0");
    ASSERT_EQ(raised.count(), GetParam().raised ? 1 : 0);
    // Without a signal there is no raised[0] to read. The first argument is the subprogram, the
    // second tells whether its tab becomes the current one, which has to be false here.
    if (GetParam().raised) {
        EXPECT_EQ(raised[0][0].value<std::shared_ptr<orvogen::sdf::Model>>(), blink);
        EXPECT_FALSE(raised[0][1].toBool());
    }
}

// S1 is the step deleted. If it alone ran the subprogram, no step is left and the tab is raised.
// With S2 also running it one step remains, and if S2 alone runs it the deletion does not touch
// it, so neither raises the tab.
INSTANTIATE_TEST_SUITE_P(Steps, MainProgramTabLastStep,
                         ::testing::Values(LastStepCase{{"S1"}, true}, LastStepCase{{"S1", "S2"}, false},
                                           LastStepCase{{"S2"}, false}));

TEST_F(MainProgramTab, ShowingTheTabDisablesFitAndTheMagnifierChangesTheCursor) {
    showTab(plainChart);
    // showTab() has already shown the tab once, so the action is enabled by hand and the tab left
    // and entered again to see that showing it disables the action.
    tolvane::Actions::singleton().fit.setEnabled(true);
    m_tabs.setCurrentIndex(1);
    m_tabs.setCurrentIndex(0);
    EXPECT_FALSE(tolvane::Actions::singleton().fit.isEnabled());

    QWidget& viewport = *m_tab->chartView()->viewport();
    const QCursor standard = viewport.cursor();
    m_tab->setMagnifierEnabled(true);
    // Qt sets this attribute while a widget has a cursor of its own. Its absence after switching
    // off shows that the cursor was removed, not replaced by another one.
    EXPECT_TRUE(viewport.testAttribute(Qt::WA_SetCursor));
    m_tab->setMagnifierEnabled(false);
    EXPECT_FALSE(viewport.testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(viewport.cursor().shape(), standard.shape());
}

TEST_F(MainProgramTab, ScreenshotOfANewProject) {
    tolvane::project::Project project;
    project.createPlainProject();
    const auto controller = std::dynamic_pointer_cast<tolvane::sfc::model::Model>(project.sfcModel());
    ASSERT_TRUE(controller);
    showTabOf(controller);
    clickStepNamed(*m_tab, "Step1");
    EXPECT_TRUE(m_tab->insertActions()[Scene::InsertStepTransitionAfter]->isEnabled());
    zeb_qt_testing::saveScreenshot(m_tabs, "main_program_tab");
    // The project and its model are local and end with this test, while m_tabs lives on in the
    // fixture. The tab has to go before the model it shows; m_tab must not be used after this.
    delete m_tab;
}

// Runs the chart inside a real project view, so the view itself has to react when a deletion
// leaves a subprogram without a step.
TEST_F(MainProgramTab, AProjectViewMakesTheChartTabAndOpensASubprogramThatLostItsLastStep) {
    auto* project = new tolvane::project::Project;
    project->createPlainProject();
    tolvane::project::View view(project);
    Manager::singleton().setActiveProject(project);
    view.resize(1100, 600);
    view.show();
    auto* tab = qobject_cast<SFCView*>(view.widget(0));
    ASSERT_TRUE(tab);
    // A new project opens with the chart alone, so the second tab counted below can come only from
    // the deletion.
    ASSERT_EQ(view.count(), 1);
    EXPECT_TRUE(tab->isActive());

    clickStepNamed(*tab, "Step1");
    tolvane::Actions::singleton().removeAction.trigger();
    // The step's subprogram, also called Step1, gets its tab at index 1, and the chart at index 0
    // stays current.
    ASSERT_EQ(view.count(), 2);
    EXPECT_EQ(view.tabText(1), "Step1");
    EXPECT_EQ(view.currentIndex(), 0);
}

} // namespace
} // namespace chart_scene_testing
