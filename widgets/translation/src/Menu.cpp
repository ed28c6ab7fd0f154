/*
 * Shows the language actions that the manager holds at construction, and sets its title anew on
 * each change, as tr() translates only when called.
 */
#include "zeb/qt/translation/Menu.h"

#include "zeb/qt/translation/Manager.h"

namespace zeb::qt::translation {

Menu::Menu(QWidget* parent) : QMenu(parent) {
    Manager& manager = Manager::singleton();
    addActions(manager.languageActions());
    connect(&manager, &Manager::languageChanged, this, &Menu::translate);
    translate();
}

void Menu::translate() {
    setTitle(tr("&Languages"));
}

} // namespace zeb::qt::translation
