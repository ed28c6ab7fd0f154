// Adding a subprogram, alone or as the new subprogram of a chart step.

#include "ProjectFixture.h"
#include "orvogen/sfc/Model.h"

#include <QUndoStack>
#include <gtest/gtest.h>

namespace {

using ChartIndex = project_testing::StandInControllers::ChartIndex;

class ProjectSubprogram : public project_testing::ProjectTest {
protected:
    ProjectSubprogram() {
        m_core->addSFCModel(m_chart);
        m_controllers->steps.insert(m_step);
    }

    bool held(const char* name) const {
        return m_core->findSDFModel(util::XmlString(name)) != m_core->getSDFModelsEnd();
    }

    const std::shared_ptr<orvogen::sfc::Model> m_chart = orvogen::sfc::Model::create(m_core.get());
    const ChartIndex m_step;
};

// No step, or one the chart does not have: the subprogram joins on its own,
// as one plain step.
TEST_F(ProjectSubprogram, WithoutAStepOfTheChartTheSubprogramIsAddedAlone) {
    struct Case {
        const char* what;
        ChartIndex step;
        std::size_t asked;
    };
    for (const Case& test :
         {Case{"no step", ChartIndex::nullId, 0}, Case{"an unknown step", ChartIndex(), 1}}) {
        SCOPED_TRACE(test.what);
        m_controllers->stepRequests.clear();
        m_project.addSDFModel(newSubprogram("Pump"), test.step);
        EXPECT_EQ(m_controllers->stepRequests.size(), test.asked);
        ASSERT_EQ(stack().count(), 1);
        EXPECT_EQ(stack().command(0)->id(), 2);
        EXPECT_EQ(stack().command(0)->childCount(), 0);
        EXPECT_TRUE(held("Pump"));
        EXPECT_TRUE(m_controllers->stepLinkLog.isEmpty());
        stack().undo();
        EXPECT_FALSE(held("Pump"));
        stack().clear();
    }
}

// The subprogram joins before the step is linked to it, and leaves only after
// the link is undone; the chart's update closes with the group.
TEST_F(ProjectSubprogram, ForAStepAddingAndLinkingAreOneUndoStep) {
    m_project.addSDFModel(newSubprogram("Pump"), m_step);
    EXPECT_EQ(m_controllers->stepRequests, std::vector<ChartIndex>{m_step});
    ASSERT_EQ(stack().count(), 1);
    const QUndoCommand& group = *stack().command(0);
    EXPECT_EQ(group.text(), "Set subprogram name to \"Pump\"");
    std::vector<int> kinds;
    for (int child = 0; child < group.childCount(); ++child)
        kinds.push_back(group.child(child)->id());
    EXPECT_EQ(kinds, (std::vector<int>{0, 2, -1, 1}));
    EXPECT_EQ(group.child(2)->text(), "Set subprogram name to \"Pump\"");
    EXPECT_FALSE(m_chart->updatePending());
    EXPECT_EQ(m_controllers->stepLinkLog, QStringList{"link Pump held"});

    stack().undo();
    EXPECT_FALSE(held("Pump"));
    EXPECT_EQ(m_controllers->stepLinkLog.last(), "unlink Pump held");
    stack().redo();
    EXPECT_TRUE(held("Pump"));
    EXPECT_EQ(m_controllers->stepLinkLog,
              (QStringList{"link Pump held", "unlink Pump held", "link Pump held"}));
    EXPECT_FALSE(m_chart->updatePending());
}

} // namespace
