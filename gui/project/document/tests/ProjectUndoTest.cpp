#include "ProjectFixture.h"
#include "tolvane/project/UndoMacro.h"
#include "tolvane/project/actions/Action.h"
#include "zeb/qt/UndoAction.h"

#include <QAction>
#include <QSignalSpy>
#include <QUndoStack>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using tolvane::project::Project;

// A command of a kind that changes nothing.
class KindOnly : public tolvane::project::actions::Action {
public:
    explicit KindOnly(int kind) : Action(kind, false) {}
    void redo() override {}
    void undo() override {}
};

// A child of a group made outside the stack, of a given kind.
class KindChild : public QUndoCommand {
public:
    KindChild(int kind, QUndoCommand* group) : QUndoCommand(group), m_kind(kind) {}
    int id() const override { return m_kind; }

private:
    const int m_kind;
};

// A command whose redo fails; it tells when it is deleted.
class Throwing : public QUndoCommand {
public:
    explicit Throwing(bool& deleted) : m_deleted(deleted) {}
    ~Throwing() override { m_deleted = true; }
    void redo() override { throw std::runtime_error("refused"); }

private:
    bool& m_deleted;
};

const QString runningRefusal = "Action not permitted while program is running";
const QString blockedRefusal = "Action is currently not permitted";

// The tool tip of an action the project refused, empty for one it permits
// (whose tool tip is then the action's own text).
QString refusalShown(const QAction& action) {
    const QString tip = action.toolTip();
    return tip == runningRefusal || tip == blockedRefusal ? tip : QString();
}

struct KindCase {
    int kind;
    bool refusedWhileSimulating;
};

class UndoPermissionByKind : public project_testing::ProjectTest,
                             public ::testing::WithParamInterface<KindCase> {};

// While a simulation runs, adding or removing devices, their dynamic
// variables and unit variants cannot be replayed; everything else can.
TEST_P(UndoPermissionByKind, FollowsTheKindWhileSimulating) {
    const KindCase& entry = GetParam();
    m_project.setMode(Project::SimulationMode);
    stack().push(new KindOnly(entry.kind));
    EXPECT_EQ(m_project.undoAction()->isEnabled(), !entry.refusedWhileSimulating);
    EXPECT_EQ(refusalShown(*m_project.undoAction()),
              entry.refusedWhileSimulating ? runningRefusal : QString());

    stack().undo();
    EXPECT_FALSE(m_project.undoAction()->isEnabled());
    EXPECT_EQ(m_project.redoAction()->isEnabled(), !entry.refusedWhileSimulating);
    EXPECT_EQ(refusalShown(*m_project.redoAction()),
              entry.refusedWhileSimulating ? runningRefusal : QString());
}

TEST_P(UndoPermissionByKind, AllowsEveryKindWhileEditing) {
    stack().push(new KindOnly(GetParam().kind));
    EXPECT_TRUE(m_project.undoAction()->isEnabled());
    stack().undo();
    EXPECT_TRUE(m_project.redoAction()->isEnabled());
}

std::vector<KindCase> everyKind() {
    std::vector<KindCase> cases;
    for (int kind = 0; kind <= 40; ++kind)
        cases.push_back({kind, kind == 6 || kind == 7 || kind == 10 || kind == 11 || kind == 13 ||
                                   kind == 14 || kind == 15});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Kinds, UndoPermissionByKind, ::testing::ValuesIn(everyKind()),
                         [](const auto& info) { return "Kind" + std::to_string(info.param.kind); });

using UndoPermission = project_testing::ProjectTest;

TEST_F(UndoPermission, RefusesAGroupWithOneRefusedCommandAsAWhole) {
    m_project.setMode(Project::SimulationMode);
    stack().beginMacro("Group");
    stack().push(new KindOnly(8));
    stack().push(new KindOnly(13));
    stack().push(new KindOnly(9));
    stack().endMacro();
    EXPECT_FALSE(m_project.undoAction()->isEnabled());
    EXPECT_EQ(refusalShown(*m_project.undoAction()), runningRefusal);
    QString reason;
    EXPECT_FALSE(m_project.isActionPermitted(0, reason));
    EXPECT_EQ(reason, runningRefusal);
}

TEST_F(UndoPermission, NestedBlocksNeedAsManyReleases) {
    stack().push(new KindOnly(2));
    m_project.setUndoRedoEnabled(false);
    m_project.setUndoRedoEnabled(false);
    EXPECT_FALSE(m_project.undoAction()->isEnabled());
    EXPECT_TRUE(refusalShown(*m_project.undoAction()).isEmpty());
    QString reason;
    EXPECT_FALSE(m_project.isActionPermitted(nullptr, reason));
    EXPECT_EQ(reason, blockedRefusal);

    m_project.setUndoRedoEnabled(true);
    EXPECT_FALSE(m_project.undoAction()->isEnabled());
    m_project.setUndoRedoEnabled(true);
    EXPECT_TRUE(m_project.undoAction()->isEnabled());
    EXPECT_FALSE(m_project.redoAction()->isEnabled());

    // A release without a block changes nothing: the next block holds.
    m_project.setUndoRedoEnabled(true);
    m_project.setUndoRedoEnabled(false);
    EXPECT_FALSE(m_project.undoAction()->isEnabled());
}

TEST_F(UndoPermission, ABlockHoldsWhileCommandsArePushed) {
    m_project.setUndoRedoEnabled(false);
    stack().push(new KindOnly(2));
    EXPECT_FALSE(m_project.undoAction()->isEnabled());
    m_project.setUndoRedoEnabled(true);
    EXPECT_TRUE(m_project.undoAction()->isEnabled());
}

using ProjectPush = project_testing::ProjectTest;

// The engine must not see devices, their dynamic variables or unit variants
// come or go while a simulation runs; other edits go on.
TEST_F(ProjectPush, RefusesStructuralDeviceEditsWhileSimulating) {
    m_project.setMode(Project::SimulationMode);
    EXPECT_FALSE(m_project.push(new KindOnly(6)));
    auto* group = new QUndoCommand("Group");
    new KindChild(8, group);
    new KindChild(13, group);
    EXPECT_FALSE(m_project.push(group));
    EXPECT_TRUE(m_project.push(new KindOnly(8)));
    EXPECT_EQ(stack().count(), 1);
    m_project.setMode(Project::EditingMode);
    EXPECT_TRUE(m_project.push(new KindOnly(6)));
    EXPECT_EQ(stack().count(), 2);
}

// A command whose first redo throws is not kept, and not leaked.
TEST_F(ProjectPush, DeletesACommandWhoseFirstRedoFails) {
    bool deleted = false;
    EXPECT_THROW(m_project.push(new Throwing(deleted)), std::runtime_error);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(stack().count(), 0);
}

using ProjectUndoMacro = project_testing::ProjectTest;

// An edit that throws inside a group leaves neither the group open nor the
// program's lock taken: what was done is one undoable step.
TEST_F(ProjectUndoMacro, ClosesTheGroupWhenAnEditThrows) {
    const auto program = newSubprogram("Mixer");
    bool deleted = false;
    try {
        tolvane::project::UndoMacro macro(m_project, program, "Mix");
        m_project.push(new KindOnly(8));
        m_project.push(new Throwing(deleted));
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(program->updatePending());
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0), "Mix");
    EXPECT_EQ(stack().command(0)->childCount(), 3);
    stack().undo();
    EXPECT_FALSE(program->updatePending());
    m_project.push(new KindOnly(2));
    EXPECT_EQ(stack().count(), 1);
}

using ProjectModification = project_testing::ProjectTest;

TEST_F(ProjectModification, AnEditEndsEmptinessForGood) {
    QSignalSpy modified(&m_project, &Project::projectWasModified);
    EXPECT_TRUE(m_project.isEmpty());
    stack().push(new KindOnly(16));
    EXPECT_TRUE(m_project.isModified());
    EXPECT_FALSE(m_project.isEmpty());
    stack().undo();
    EXPECT_FALSE(m_project.isModified());
    EXPECT_FALSE(m_project.isEmpty());
    EXPECT_EQ(modified.count(), 2);
}

TEST_F(ProjectModification, TheLayoutFlagCountsAndIsAnnouncedEvenUnchanged) {
    QSignalSpy modified(&m_project, &Project::projectWasModified);
    m_project.setLayoutModified(false);
    EXPECT_EQ(modified.count(), 1);
    EXPECT_FALSE(m_project.isModified());
    m_project.setLayoutModified(true);
    EXPECT_TRUE(m_project.isModified());
    EXPECT_EQ(modified.count(), 2);
}

} // namespace
