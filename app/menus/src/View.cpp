#include "tolvane/gui/menu/View.h"

#include "tolvane/Actions.h"
#include "zeb/qt/translation/Manager.h"

namespace tolvane::gui::menu {

View::View(QWidget* parent) : QMenu(parent) {
    Actions& actions = Actions::singleton();
    addActions({&actions.zoomInAction, &actions.zoomOutAction});
    addSeparator();
    addActions({&actions.messagesWindowAction, &actions.undoStackWindow});
    addSeparator();
    addAction(&actions.followActiveProgram);
    addSeparator();
    addActions({&actions.showData, &actions.showToolTips});
    addSeparator();
    connect(&zeb::qt::translation::Manager::singleton(), &zeb::qt::translation::Manager::languageChanged,
            this, &View::translate);
    translate();
}

void View::translate() {
    setTitle(tr("&View"));
}

} // namespace tolvane::gui::menu
