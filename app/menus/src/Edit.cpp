#include "tolvane/gui/menu/Edit.h"

#include "tolvane/Actions.h"
#include "tolvane/project/Manager.h"
#include "tolvane/project/Project.h"
#include "tolvane/project/SDFView.h"
#include "tolvane/project/SFCView.h"
#include "tolvane/project/View.h"
#include "tolvane/sdf/schematic/Model.h"
#include "tolvane/sfc/schematic/Model.h"
#include "zeb/qt/UndoAction.h"
#include "zeb/qt/translation/Manager.h"

namespace tolvane::gui::menu {

Edit::Edit(QWidget* parent) : QMenu(parent) {
    connect(&zeb::qt::translation::Manager::singleton(), &zeb::qt::translation::Manager::languageChanged,
            this, &Edit::translate);
    connect(this, &QMenu::aboutToHide, this, &Edit::on_aboutToHide);
    connect(this, &QMenu::aboutToShow, this, &Edit::on_aboutToShow);
    connect(&project::Manager::singleton(), &project::Manager::activeProjectChanged, this,
            &Edit::on_projMgr_activeProjectChanged);
    translate();
}

void Edit::translate() {
    setTitle(tr("&Edit"));
}

void Edit::on_projMgr_activeProjectChanged(tolvane::project::Project* project) {
    Actions& actions = Actions::singleton();
    clear();
    // The global undo and redo stay disabled: they hold the places while no project is active.
    if (project)
        addActions({project->undoAction(), project->redoAction()});
    else
        addActions({&actions.undoAction, &actions.redoAction});
    addSeparator();
    addActions({&actions.cutAction, &actions.copyGlobalAction, &actions.pasteAction, &actions.removeAction});
    addSeparator();
    addActions({&actions.selectAllGlobalAction, &actions.clearSelectionGlobalAction});
}

namespace {

// The current tab of the active project's view, null when there is none.
const QWidget* currentTab() {
    project::Project* project = project::Manager::singleton().activeProject();
    return project && project->view() ? project->view()->currentWidget() : nullptr;
}

} // namespace

void Edit::on_aboutToShow() {
    const QWidget* tab = currentTab();
    Actions& actions = Actions::singleton();
    actions.pasteAction.setEnabled(false);
    // The chart keeps its edit actions in step with its selection itself.
    if (const auto* chart = qobject_cast<const project::SFCView*>(tab)) {
        chart->updateEditActions();
        return;
    }
    bool hasSelection = false;
    if (const auto* dataflow = qobject_cast<const project::SDFView*>(tab)) {
        hasSelection = !dataflow->model()->selectedItems().isEmpty();
        actions.pasteAction.setEnabled(project::Manager::singleton().activeProject()->clipboardCanPaste());
    }
    for (QAction* action : {&actions.cutAction, &actions.copyGlobalAction, &actions.removeAction})
        action->setEnabled(hasSelection);
}

// The shortcuts work while the menu is closed: what the tab offers is enabled
// again, Paste only where there is something to paste and a place for it.
void Edit::on_aboutToHide() {
    Actions& actions = Actions::singleton();
    const QWidget* tab = currentTab();
    if (const auto* chart = qobject_cast<const project::SFCView*>(tab)) {
        chart->updateEditActions();
        return;
    }
    actions.pasteAction.setEnabled(qobject_cast<const project::SDFView*>(tab) &&
                                   project::Manager::singleton().activeProject()->clipboardCanPaste());
    for (QAction* action : {&actions.cutAction, &actions.copyGlobalAction, &actions.removeAction})
        action->setEnabled(true);
}

} // namespace tolvane::gui::menu
