#include "tolvane/gui/menu/Run.h"

#include "tolvane/Actions.h"
#include "tolvane/project/Manager.h"
#include "zeb/qt/translation/Manager.h"

namespace tolvane::gui::menu {

Run::Run(QWidget* parent) : QMenu(parent) {
    connect(&zeb::qt::translation::Manager::singleton(), &zeb::qt::translation::Manager::languageChanged,
            this, &Run::translate);
    connect(&project::Manager::singleton(), &project::Manager::activeProjectChanged, this,
            &Run::on_activeProjectChanged);
    translate();
    on_activeProjectChanged(project::Manager::singleton().activeProject());
}

void Run::translate() {
    setTitle(tr("&Run"));
}

void Run::on_activeProjectChanged(tolvane::project::Project*) {
    Actions& actions = Actions::singleton();
    clear();
    addActions({&actions.modeSimulationAction, &actions.modeCodeGenerationAction});
    addSeparator();
    addActions({&actions.startGlobalAction, &actions.suspendGlobalAction, &actions.terminateGlobalAction});
}

} // namespace tolvane::gui::menu
