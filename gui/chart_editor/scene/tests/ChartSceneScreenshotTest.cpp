#include "ChartSceneFixture.h"
#include "orvogen/sfc/SFCSimple.h"
#include "zeb_qt_testing/Application.h"

namespace chart_scene_testing {
namespace {

// Charts drawn for a person to look at, in the build tree's screenshots.
class ChartSceneScreenshot : public ChartSceneTest {
protected:
    // The chart of a new project, with its subprogram.
    void showNewProjectChart() {
        m_project.createPlainProject();
        const auto& core = *m_project.orvogenProject();
        m_chart = core.sfcModelFromIterator(core.getSFCModelsBegin());
        m_controller = std::dynamic_pointer_cast<tolvane::sfc::model::Model>(m_project.sfcModel());
        ASSERT_TRUE(m_controller);
        showScene();
        m_view->resize(420, 320);
    }
    void selectOnly(const SFCItemPtr& item) { clickItem(item); }
};

TEST_F(ChartSceneScreenshot, TheNewProjectsChart) {
    showNewProjectChart();
    EXPECT_EQ(text(), "Init T(true) Step1 T(false) J>Init");
    zeb_qt_testing::saveScreenshot(*m_view, "chart_new_project");
}

// Branches of both kinds, a jump inside a branch, a running step and a
// selected one, all made through the scene as a user would.
TEST_F(ChartSceneScreenshot, AChartBuiltWithTheInsertCommands) {
    showNewProjectChart();
    m_view->resize(760, 620);
    selectOnly(topLevel(3));
    m_scene->insertAlternativeBranchRight();
    const auto& alternative = static_cast<const orvogen::sfc::SFCComplex&>(*topLevel(3));
    selectOnly(alternative.getStartItem(1));
    m_scene->insertStepTransitionAfter();
    selectOnly(step("Step2"));
    m_scene->insertJumpAfter();
    selectOnly(step("Step1"));
    m_scene->insertParallelBranchRight();
    selectOnly(step("Step3"));
    m_scene->insertStepTransitionAfter();
    EXPECT_EQ(text(),
              "Init T(true) P[Step1|Step3 T(false) Step4] A[T(false)|T(false) Step2 T(false) J>Init] J>Init")
        << "the chart as built";
    m_project.setMode(tolvane::project::Project::SimulationMode);
    m_controller->setData(indexOf(step("Step1")), true, DataRole::Active);
    selectOnly(step("Step2"));
    zeb_qt_testing::saveScreenshot(*m_view, "chart_branches");
}

// A parallel join right before an alternative split and an alternative join
// right before a parallel split: each pair shares a row and one line.
TEST_F(ChartSceneScreenshot, BranchesOfBothKindsMeetingInOneRow) {
    show("S0 T(a) P[A|B] A[T(x) C T(y)|T(z) D T(w)] P[E|F] T(q) J>S0");
    m_view->resize(260, 420);
    zeb_qt_testing::saveScreenshot(*m_view, "chart_branch_meetings");
}

} // namespace
} // namespace chart_scene_testing
