/*
 * Pushes global variable commands on the project's undo stack and checks what each push, undo and
 * redo leaves in the core and in the project's own wrappers. A push already runs the command's
 * first redo, so results are looked at straight after it. Every test begins with addX(), whose
 * command takes index 0 of the stack, so commands pushed later start at index 1. Signal spies
 * count what the project tells along the way.
 */
#include "../../document/tests/ProjectFixture.h"
#include "orvogen/Exceptions.h"
#include "orvogen/model/GlobalVariable.h"
#include "tolvane/project/GlobalVariable.h"
#include "tolvane/project/actions/AddGlobalVariable.h"
#include "tolvane/project/actions/RemoveGlobalVariable.h"
#include "tolvane/project/actions/RenameGlobalVariable.h"
#include "tolvane/project/actions/SetGlobalVariableValue.h"
#include "tolvane/project/actions/SetVariableType.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using tolvane::project::Project;
namespace actions = tolvane::project::actions;

class GlobalVariableCommands : public project_testing::ProjectTest {
protected:
    // Adds "x" of type int16 through its command.
    std::shared_ptr<orvogen::model::GlobalVariable> addX() {
        stack().push(new actions::AddGlobalVariable("x", "int16", &m_project));
        return m_core->globalVariableByName("x");
    }
};

TEST_F(GlobalVariableCommands, AddingMovesTheSameVariableInAndOut) {
    // A spy counts only what is emitted after it was made, so both have to exist before addX().
    QSignalSpy added(&m_project, &Project::variableAdded);
    QSignalSpy removed(&m_project, &Project::variableRemoved);
    const auto variable = addX();
    // Stops the test on null, since the next line dereferences the pointer.
    ASSERT_TRUE(variable);
    EXPECT_EQ(variable->getType()->getXmlId(false), util::XmlString("int16"));
    EXPECT_EQ(stack().text(0), "Add global variable \"x\".");
    EXPECT_EQ(stack().command(0)->id(), 16);
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(m_project.getGlobalVariable(variable)->name(), "x");

    stack().undo();
    EXPECT_FALSE(m_core->globalVariableByName("x"));
    EXPECT_FALSE(m_project.getGlobalVariable("x"));
    EXPECT_EQ(removed.count(), 1);
    stack().redo();
    // Compares pointers, not names: the redo must put back the very object the first push made, or
    // a command that still holds it would work on a variable outside the project.
    EXPECT_EQ(m_core->globalVariableByName("x"), variable);
    EXPECT_EQ(m_project.getGlobalVariable("x")->orvogenVariable(), variable);
}

TEST_F(GlobalVariableCommands, RemovingBringsTheSameVariableBack) {
    const auto variable = addX();
    stack().push(new actions::RemoveGlobalVariable(variable, &m_project));
    EXPECT_EQ(stack().text(1), "Remove global variable \"x\".");
    EXPECT_EQ(stack().command(1)->id(), 17);
    EXPECT_FALSE(m_core->globalVariableByName("x"));
    // Takes back the removal alone; the addition at index 0 stays done.
    stack().undo();
    EXPECT_EQ(m_core->globalVariableByName("x"), variable);
    stack().redo();
    EXPECT_FALSE(m_core->globalVariableByName("x"));
}

TEST_F(GlobalVariableCommands, RenamingGoesBackAndForthBetweenTheTwoNames) {
    const auto variable = addX();
    // Made after addX(), so it hears the renames only: x to y by the push, y to x by the undo and
    // x to y by the redo give the 3 checked at the end.
    QSignalSpy renamed(&m_project, &Project::variableNameChanged);
    stack().push(new actions::RenameGlobalVariable(variable, "y"));
    EXPECT_EQ(stack().text(1), "Rename global variable \"x\" to \"y\".");
    EXPECT_EQ(stack().command(1)->id(), 18);
    EXPECT_EQ(m_project.getGlobalVariable(variable)->name(), "y");
    stack().undo();
    EXPECT_EQ(variable->getVarName(), "x");
    stack().redo();
    EXPECT_EQ(m_core->globalVariableByName("y"), variable);
    EXPECT_EQ(renamed.count(), 3);
}

// The core refuses a name another variable holds; the failed first redo
// leaves the stack as it was.
TEST_F(GlobalVariableCommands, RenamingToATakenNameIsRefusedWithoutAStep) {
    const auto x = addX();
    stack().push(new actions::AddGlobalVariable("y", "int16", &m_project));
    // A command whose first redo fails stays with whoever pushed it.
    auto* rename = new actions::RenameGlobalVariable(x, "y");
    EXPECT_THROW(stack().push(rename), orvogen::NameIsNotUniqueException);
    delete rename;
    // The additions of x and y.
    EXPECT_EQ(stack().count(), 2);
    EXPECT_EQ(x->getVarName(), "x");
    EXPECT_EQ(m_core->globalVariableByName("x"), x);
}

TEST_F(GlobalVariableCommands, SettingTheValueRestoresTheValueReadBeforeEachRedo) {
    const auto variable = addX();
    const auto gui = m_project.getGlobalVariable(variable);
    // Written past the stack, so 1 is what the first command finds. The value then goes to 5 and 7
    // with the pushes, back to 5 and 1 with the undos, and to 5 again with the redo.
    variable->write(zeb::core::variant::Variant::fromInt16(1));
    stack().push(new actions::SetGlobalVariableValue(gui, zeb::core::variant::Variant::fromInt16(5)));
    // An undo stack may merge neighbouring commands that share an id; the undo to 5 below shows
    // that these two stay separate steps.
    stack().push(new actions::SetGlobalVariableValue(gui, zeb::core::variant::Variant::fromInt16(7)));
    EXPECT_EQ(stack().text(1), "Set value of global variable x to 5.");
    EXPECT_EQ(stack().command(1)->id(), 20);
    EXPECT_EQ(variable->read().toInt(), 7);
    stack().undo();
    EXPECT_EQ(variable->read().toInt(), 5);
    stack().undo();
    EXPECT_EQ(variable->read().toInt(), 1);
    stack().redo();
    EXPECT_EQ(variable->read().toInt(), 5);
}

TEST_F(GlobalVariableCommands, SettingTheValueOfAVariableThatLeftWritesNothing) {
    const auto variable = addX();
    // Fetched while the variable is still in the project, for the command that is pushed after the
    // removal.
    const auto gui = m_project.getGlobalVariable(variable);
    stack().push(new actions::RemoveGlobalVariable(variable, &m_project));
    // The removed variable still takes a direct write, so 3 is a value that would visibly turn
    // into 9 if the command wrote.
    variable->write(zeb::core::variant::Variant::fromInt16(3));
    stack().push(new actions::SetGlobalVariableValue(gui, zeb::core::variant::Variant::fromInt16(9)));
    EXPECT_EQ(variable->read().toInt(), 3);
}

TEST_F(GlobalVariableCommands, SettingTheTypeSwitchesTheSpecialization) {
    const auto variable = addX();
    QSignalSpy typeChanged(&m_project, &Project::variableTypeChanged);
    const auto gui = m_project.getGlobalVariable(variable);
    stack().push(new actions::SetVariableType(gui, "double"));
    EXPECT_EQ(stack().text(1), "Set variable type from \"int16\" to \"double\".");
    EXPECT_EQ(stack().command(1)->id(), 19);
    // The wrapper fetched before the change is asked throughout, so each new type has to show
    // through it without another lookup.
    EXPECT_EQ(gui->typeName(), "double");
    stack().undo();
    EXPECT_EQ(gui->typeName(), "int16");
    stack().redo();
    EXPECT_EQ(gui->typeName(), "double");
    EXPECT_EQ(typeChanged.count(), 3);
}

TEST_F(GlobalVariableCommands, AnUnknownTypeNameChangesNothing) {
    const auto gui = m_project.getGlobalVariable(addX());
    // Must also return without throwing, as an exception that escapes fails the test.
    gui->setType("no such type");
    EXPECT_EQ(gui->typeName(), "int16");
}

} // namespace
