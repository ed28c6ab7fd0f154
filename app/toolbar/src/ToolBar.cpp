#include "tolvane/gui/ToolBar.h"

#include "tolvane/Actions.h"
#include "tolvane/project/Manager.h"
#include "tolvane/project/Project.h"
#include "zeb/qt/UndoAction.h"

#include <QMenu>

namespace tolvane::gui {

ToolBar::ToolBar(QWidget* window) : QToolBar(window) {
    setObjectName(QStringLiteral("ToolBar"));
    setMovable(false);
    setIconSize(QSize(20, 20));
    Actions& actions = Actions::singleton();
    rebuild(&actions.undoAction, &actions.redoAction);
    connect(&project::Manager::singleton(), &project::Manager::activeProjectChanged, this,
            &ToolBar::on_activeProjectChanged);
    translate();
}

void ToolBar::on_activeProjectChanged(tolvane::project::Project* project) {
    Actions& actions = Actions::singleton();
    if (project)
        rebuild(project->undoAction(), project->redoAction());
    else
        rebuild(&actions.undoAction, &actions.redoAction);
}

void ToolBar::translate() {
    setWindowTitle(tr("Toolbar"));
}

void ToolBar::rebuild(QAction* undo, QAction* redo) {
    Actions& actions = Actions::singleton();
    setUpdatesEnabled(false);
    clear();
    // The start action's menu would make the tool button a menu button.
    QMenu* startMenu = actions.startGlobalAction.menu();
    actions.startGlobalAction.setMenu(nullptr);
    const QList<QList<QAction*>> groups = {
        {&actions.newProjectAction, &actions.newSdfAction, &actions.openAction, &actions.saveAction},
        {&actions.cutAction, &actions.copyGlobalAction, &actions.pasteAction, &actions.removeAction},
        {undo, redo},
        {&actions.modeSimulationAction, &actions.modeCodeGenerationAction},
        {&actions.startGlobalAction, &actions.suspendGlobalAction, &actions.terminateGlobalAction},
        {&actions.magnifier},
        {&actions.showData, &actions.showToolTips},
        {&actions.difficultyEasyAction, &actions.difficultyMediumAction, &actions.difficultyAdvancedAction},
    };
    for (qsizetype group = 0; group < groups.size(); ++group) {
        if (group > 0)
            addSeparator();
        addActions(groups[group]);
    }
    actions.startGlobalAction.setMenu(startMenu);
    setUpdatesEnabled(true);
}

} // namespace tolvane::gui
