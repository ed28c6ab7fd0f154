#include "tolvane/project/Project.h"
#include "zeb/qt/UndoAction.h"

#include <QAction>
#include <QUndoStack>
#include <gtest/gtest.h>

namespace {

TEST(ProjectActions, ANewProjectCanStartButNotStopOrUndo) {
    tolvane::project::Project project;
    EXPECT_TRUE(project.startAllAction()->isEnabled());
    EXPECT_TRUE(project.startAction()->isEnabled());
    EXPECT_FALSE(project.suspendAction()->isEnabled());
    EXPECT_FALSE(project.terminateAction()->isEnabled());
    EXPECT_FALSE(project.undoAction()->isEnabled());
    EXPECT_FALSE(project.redoAction()->isEnabled());
    EXPECT_TRUE(project.isEmpty());
    EXPECT_FALSE(project.isModified());
    EXPECT_EQ(project.displayName(), "Unnamed");
    EXPECT_EQ(project.getMode(), tolvane::project::Project::EditingMode);
}

} // namespace
