/*
 * Checks how a project keeps its charts and its record of which chart steps run which subprogram.
 * The fixture holds a project and a chart made for it but not yet added; tests place steps in that
 * chart and ask the project which steps it holds under a subprogram. The record changes either as
 * a side effect of editing steps and the chart, or by direct calls on the project, and both routes
 * are covered.
 */
#include "orvogen/model/Project.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCComplex.h"
#include "orvogen/sfc/SFCParallel.h"
#include "orvogen/sfc/SFCSimple.h"
#include "testing/HeardNotifications.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using orvogen::model::Project;
using orvogen::observer::DataRole;
using orvogen::sfc::SFCSimple;

class ProjectChartsTest : public ::testing::Test {
protected:
    std::shared_ptr<orvogen::sdf::Model> subprogram(const char* name) {
        const auto model = orvogen::sdf::Model::create(m_project.get(), util::XmlString(name));
        m_project->addSDFModel(model);
        return model;
    }

    // The step belongs to m_chart but stands in no sequence until a test places it with
    // setRootItem, insertAfter or appendBranch.
    std::shared_ptr<SFCSimple> step() {
        return std::static_pointer_cast<SFCSimple>(SFCSimple::create(m_chart.get(), util::XTime(10u)));
    }

    std::size_t recorded(const std::shared_ptr<orvogen::sdf::Model>& program) {
        return m_project->getSFCSimples(program).size();
    }

    std::shared_ptr<Project> m_project = Project::create();
    // Must stay below m_project, since members are initialized in declaration order and this one
    // needs the project.
    std::shared_ptr<orvogen::sfc::Model> m_chart = orvogen::sfc::Model::create(m_project.get());
};

TEST_F(ProjectChartsTest, TheChartAddedLastIsTheMainProgramAndEachIsAnnouncedOnce) {
    testing_support::HeardNotifications heard;
    m_project->registerObserver(&heard);
    const auto second = orvogen::sfc::Model::create(m_project.get());
    m_project->addSFCModel(m_chart);
    m_project->addSFCModel(second);
    // A chart that is already held is not counted or announced again, yet adding it makes it the
    // main program once more.
    m_project->addSFCModel(m_chart);
    EXPECT_EQ(m_project->getProgramRef(), m_chart);
    EXPECT_EQ(m_project->getSFCModelCount(), 2u);
    EXPECT_EQ(heard.roles, (std::vector<DataRole>(2, DataRole::ProgramAdded)));
    EXPECT_EQ(heard.senders, (std::vector<testing_support::HeardNotifications::ObservableType*>{
                                 m_chart.get(), second.get()}));
}

TEST_F(ProjectChartsTest, StepsAreRecordedUnderTheSubprogramTheyRun) {
    const auto main = subprogram("Main");
    const auto other = subprogram("Other");
    const auto first = step();
    const auto second = step();
    m_chart->setRootItem(first);
    first->insertAfter(second);
    first->setSDFModel(main);
    second->setSDFModel(main);
    EXPECT_EQ(recorded(main), 2u);

    second->setSDFModel(other);
    EXPECT_EQ(m_project->getSFCSimples(main), Project::SFCSimpleSet{first});
    EXPECT_EQ(m_project->getSFCSimples(other), Project::SFCSimpleSet{second});

    // The test still owns the step through its pointer, so the record has to be dropped by the
    // removal from the chart, not by the step's destruction.
    m_chart->removeItem(second);
    EXPECT_EQ(recorded(other), 0u);
    EXPECT_EQ(recorded(main), 1u);
}

TEST_F(ProjectChartsTest, RemovingABranchingForgetsTheStepsInsideIt) {
    const auto main = subprogram("Main");
    const auto root = step();
    m_chart->setRootItem(root);
    const auto branching =
        std::static_pointer_cast<orvogen::sfc::SFCComplex>(orvogen::sfc::SFCParallel::create(m_chart.get()));
    root->insertAfter(branching);
    const auto inside = step();
    inside->setSDFModel(main);
    branching->appendBranch(inside);
    EXPECT_EQ(recorded(main), 1u);
    // The call names just the branching, so a count of 0 afterwards shows that the removal reaches
    // the steps nested in its branches.
    m_chart->removeItem(branching);
    EXPECT_EQ(recorded(main), 0u);
}

TEST_F(ProjectChartsTest, RecordsFollowTheTableOfTheOperations) {
    const auto main = subprogram("Main");
    const auto held = step();
    m_project->addSFCSimple(main, nullptr);
    EXPECT_EQ(recorded(main), 0u);
    m_project->addSFCSimple(main, held);
    m_project->removeSFCSimple(main, nullptr);
    EXPECT_EQ(recorded(main), 1u);
    m_project->removeSDFModel(main);
    EXPECT_EQ(recorded(main), 0u);
}

} // namespace
