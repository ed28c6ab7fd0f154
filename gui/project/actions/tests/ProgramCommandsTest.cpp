#include "../../document/tests/ProjectFixture.h"
#include "tolvane/project/actions/BeginUndoMacro.h"
#include "tolvane/project/actions/EndUndoMacro.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using project_testing::StandInControllers;
using tolvane::project::Project;

using SubprogramCommands = project_testing::ProjectTest;

TEST_F(SubprogramCommands, AddingAndRemovingKeepTheSameSubprogramAndController) {
    const auto subprogram = newSubprogram("Conveyor");
    // Six steps follow (add, remove, two undos, two redos), and the 6 at the end fits one signal
    // for each.
    QSignalSpy references(&m_project, &Project::globalVariableRefsChanged);
    m_project.addSDFModel(subprogram);
    EXPECT_EQ(stack().text(0), "Add subprogram \"Conveyor\".");
    EXPECT_EQ(stack().command(0)->id(), 2);
    const auto controller = m_project.getModelController(subprogram);
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->program(), subprogram);
    EXPECT_TRUE(StandInControllers::standIn(*controller).connected);

    m_project.removeSDFModel(subprogram, false);
    EXPECT_EQ(stack().text(1), "Remove subprogram \"Conveyor\".");
    EXPECT_EQ(stack().command(1)->id(), 3);
    EXPECT_EQ(m_core->getSDFModelCount(), 0u);
    // Asked through the pointer taken before the removal; the project itself lists no subprogram
    // any more.
    EXPECT_FALSE(StandInControllers::standIn(*controller).connected);
    EXPECT_EQ(m_project.sdfModels().size(), 0);

    stack().undo();
    EXPECT_EQ(m_project.getModelController(subprogram), controller);
    EXPECT_EQ(m_project.sdfModels(), QList<tolvane::project::ProgramPtr>{controller});
    EXPECT_TRUE(StandInControllers::standIn(*controller).connected);
    // Takes back the addition, so the core is empty. The two redos then add and remove once more
    // and end at 0 too.
    stack().undo();
    EXPECT_EQ(m_core->getSDFModelCount(), 0u);
    stack().redo();
    stack().redo();
    EXPECT_EQ(m_core->getSDFModelCount(), 0u);
    // Coming back through undo or redo reuses the first controller instead of making another.
    EXPECT_EQ(m_controllers->made, 1);
    // True on joining, false on leaving: add, remove, undo of the removal, undo of the addition,
    // redo of the addition, redo of the removal.
    EXPECT_EQ(StandInControllers::standIn(*controller).blockNotices,
              (std::vector<bool>{true, false, true, false, true, false}));
    EXPECT_EQ(references.count(), 6);
}

// The core numbers a name another subprogram bears; undo and redo return
// exactly to the name from before and the one the core chose.
TEST_F(SubprogramCommands, RenamingToATakenNameGoesBetweenTheTwoNamesTheCoreGave) {
    const auto first = newSubprogram("Pump");
    const auto second = newSubprogram("Valve");
    m_project.addSDFModel(first);
    m_project.addSDFModel(second);
    m_project.renameSDFModel(second, "Pump");
    // The text keeps the name that was asked for, although the subprogram gets a different one.
    EXPECT_EQ(stack().text(2), "Rename subprogram \"Valve\" to \"Pump\".");
    EXPECT_EQ(stack().command(2)->id(), 4);
    // Read back rather than spelled out, so the test does not depend on how the core numbers
    // names.
    const util::XmlString chosen = second->getName();
    EXPECT_NE(chosen, util::XmlString("Pump"));
    stack().undo();
    EXPECT_EQ(second->getName(), util::XmlString("Valve"));
    stack().redo();
    EXPECT_EQ(second->getName(), chosen);
    EXPECT_EQ(first->getName(), util::XmlString("Pump"));
}

TEST_F(SubprogramCommands, TheMainProgramGetsAControllerWhenItJoins) {
    const auto chart = orvogen::sfc::Model::create(m_core.get());
    EXPECT_FALSE(m_project.getModelController(chart));
    m_core->addSFCModel(chart);
    ASSERT_TRUE(m_project.sfcModel());
    EXPECT_EQ(m_project.getModelController(chart), m_project.sfcModel());
    // Made for the same core but not added, so the lookup gives null and not the main program's
    // controller.
    EXPECT_FALSE(m_project.getModelController(orvogen::sfc::Model::create(m_core.get())));
}

// A program that counts its recomputations.
class CountingProgram : public orvogen::model::Program {
public:
    void updateProgram() override { ++updates; }
    int updates = 0;
};

using UndoMacro = project_testing::ProjectTest;

// The group holds the program's update open between its markers; closed
// without recomputation, it still recomputes when undone.
TEST_F(UndoMacro, HoldsTheUpdateOpenAndRecomputesOnUndo) {
    const auto program = std::make_shared<CountingProgram>();
    m_project.beginUndoMacro(program, "Group");
    EXPECT_TRUE(program->updatePending());
    m_project.endUndoMacro(program, false);
    EXPECT_FALSE(program->updatePending());
    EXPECT_EQ(program->updates, 0);
    // Both markers are children of a single macro command, so the stack counts 1 and the ids 0 and
    // 1 are found one level down.
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0), "Group");
    EXPECT_EQ(stack().command(0)->child(0)->id(), 0);
    EXPECT_EQ(stack().command(0)->child(1)->id(), 1);
    EXPECT_TRUE(stack().command(0)->child(0)->text().isEmpty());

    // Children are undone in reverse, the end marker first and the begin marker last. After both,
    // no update is pending and the count has gone from 0 to 1.
    stack().undo();
    EXPECT_FALSE(program->updatePending());
    EXPECT_EQ(program->updates, 1);
    // Closes without recomputation like the first run, so the count stays at 1.
    stack().redo();
    EXPECT_EQ(program->updates, 1);
}

TEST_F(UndoMacro, WithoutAProgramTheMarkersDoNothing) {
    m_project.beginUndoMacro(nullptr, "Nothing");
    m_project.endUndoMacro(nullptr, true);
    // Undo and redo pass through markers that hold a null program. The count stays 1, since an
    // undone command remains on the stack.
    stack().undo();
    stack().redo();
    EXPECT_EQ(stack().count(), 1);
}

} // namespace
