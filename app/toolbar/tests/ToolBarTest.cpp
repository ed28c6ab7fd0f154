// The tool bar and the undo-list window follow the active project.

#include "tolvane/gui/ToolBar.h"

#include "../../codegen/tests/CodeGenFixture.h"
#include "tolvane/Actions.h"
#include "tolvane/gui/UndoStackWindow.h"
#include "tolvane/project/Manager.h"
#include "zeb/qt/UndoAction.h"
#include "zeb_qt_testing/Application.h"

#include <QMainWindow>
#include <QUndoView>

namespace {

class ToolBarAndUndoList : public codegen_testing::CodeGenTest {
protected:
    QMainWindow m_window;
};

TEST_F(ToolBarAndUndoList, TheToolBarHoldsTheGlobalActionsAndTheProjectsUndoAndRedo) {
    tolvane::gui::ToolBar bar(&m_window);
    tolvane::Actions& actions = tolvane::Actions::singleton();
    const auto items = [&bar] {
        std::vector<QAction*> shown;
        for (QAction* action : bar.actions())
            shown.push_back(action->isSeparator() ? nullptr : action);
        return shown;
    };
    const auto expected = [&actions](QAction* undo, QAction* redo) {
        return std::vector<QAction*>{&actions.newProjectAction,
                                     &actions.newSdfAction,
                                     &actions.openAction,
                                     &actions.saveAction,
                                     nullptr,
                                     &actions.cutAction,
                                     &actions.copyGlobalAction,
                                     &actions.pasteAction,
                                     &actions.removeAction,
                                     nullptr,
                                     undo,
                                     redo,
                                     nullptr,
                                     &actions.modeSimulationAction,
                                     &actions.modeCodeGenerationAction,
                                     nullptr,
                                     &actions.startGlobalAction,
                                     &actions.suspendGlobalAction,
                                     &actions.terminateGlobalAction,
                                     nullptr,
                                     &actions.magnifier,
                                     nullptr,
                                     &actions.showData,
                                     &actions.showToolTips,
                                     nullptr,
                                     &actions.difficultyEasyAction,
                                     &actions.difficultyMediumAction,
                                     &actions.difficultyAdvancedAction};
    };
    EXPECT_EQ(items(), expected(&actions.undoAction, &actions.redoAction));
    EXPECT_EQ(bar.objectName(), "ToolBar");
    EXPECT_FALSE(bar.isMovable());
    EXPECT_EQ(bar.windowTitle(), "Toolbar");

    bar.on_activeProjectChanged(&m_project);
    EXPECT_EQ(items(), expected(m_project.undoAction(), m_project.redoAction()));
    bar.on_activeProjectChanged(nullptr);
    EXPECT_EQ(items(), expected(&actions.undoAction, &actions.redoAction));
}

TEST_F(ToolBarAndUndoList, TheUndoListShowsTheActiveProjectsStackAndFollowsItsAction) {
    tolvane::gui::UndoStackWindow window(&m_window);
    m_window.addDockWidget(Qt::RightDockWidgetArea, &window);
    m_window.show();
    window.hide();
    EXPECT_EQ(window.windowTitle(), "Undo List");
    EXPECT_EQ(window.view()->stack(), nullptr);

    window.on_activeProjectChanged(&m_project);
    EXPECT_EQ(window.view()->stack(), m_project.undoStack());
    EXPECT_EQ(window.windowTitle(), "Undo List [" + m_project.displayName() + "]");
    m_project.setLayoutModified(true);
    emit m_project.projectWasModified(&m_project);
    EXPECT_EQ(window.windowTitle(), "Undo List [" + m_project.displayName() + "*]");

    QAction& action = tolvane::Actions::singleton().undoStackWindow;
    action.setCheckable(true);
    action.trigger();
    EXPECT_TRUE(action.isChecked());
    EXPECT_TRUE(window.isVisible());
    window.close();
    EXPECT_FALSE(action.isChecked());

    window.on_activeProjectChanged(nullptr);
    EXPECT_EQ(window.view()->stack(), nullptr);
    EXPECT_EQ(window.windowTitle(), "Undo List");
}

// The first entry, the project as it was opened, reads in the user's language.
TEST_F(ToolBarAndUndoList, TheUndoListsFirstEntryIsTranslated) {
    tolvane::gui::UndoStackWindow window(&m_window);
    window.on_activeProjectChanged(&m_project);
    const auto firstEntry = [&window] { return window.view()->model()->index(0, 0).data().toString(); };
    EXPECT_EQ(firstEntry(), "<empty>");
    zeb_qt_testing::useLanguage(QStringLiteral("de"));
    const QString german = firstEntry();
    zeb_qt_testing::useLanguage(QStringLiteral("en"));
    EXPECT_EQ(german, "<leer>");
    window.on_activeProjectChanged(nullptr);
}

} // namespace
