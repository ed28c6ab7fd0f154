#include "ProjectFixture.h"
#include "tolvane/project/actions/AddSDFModel.h"
#include "zeb/qt/UndoAction.h"
#include "zeb_qt_testing/Application.h"

#include <QAction>
#include <QUndoStack>
#include <gtest/gtest.h>

namespace {

using ProjectActions = project_testing::ProjectTest;

TEST_F(ProjectActions, ANewProjectCanStartButNotStopOrUndo) {
    EXPECT_TRUE(m_project.startAllAction()->isEnabled());
    EXPECT_TRUE(m_project.startAction()->isEnabled());
    EXPECT_FALSE(m_project.suspendAction()->isEnabled());
    EXPECT_FALSE(m_project.terminateAction()->isEnabled());
    EXPECT_FALSE(m_project.undoAction()->isEnabled());
    EXPECT_FALSE(m_project.redoAction()->isEnabled());
    EXPECT_TRUE(m_project.addGlobalVariableAction()->isEnabled());
    EXPECT_TRUE(m_project.isEmpty());
    EXPECT_FALSE(m_project.isModified());
    EXPECT_EQ(m_project.displayName(), "Unnamed");
    EXPECT_EQ(m_project.getMode(), tolvane::project::Project::EditingMode);
}

// The actions follow the language; a command keeps the text it was made with.
TEST_F(ProjectActions, TextsFollowTheLanguage) {
    zeb_qt_testing::useLanguage(QStringLiteral("de"));
    EXPECT_EQ(m_project.startAllAction()->text(), "&Alles starten");
    EXPECT_EQ(m_project.terminateAction()->toolTip(), "Aktuelles Programm beenden.");
    EXPECT_EQ(m_project.displayName(), "Unbenannt");
    m_project.addSDFModel(newSubprogram("Pumpe"));
    zeb_qt_testing::useLanguage(QStringLiteral("en"));
    EXPECT_EQ(stack().text(0), QString::fromUtf8("Unterprogramm \u201ePumpe\u201c hinzuf\u00fcgen."));
    EXPECT_EQ(m_project.startAllAction()->text(), "Start &all");
}

} // namespace
