#include "tolvane/gui/menu/Extras.h"

#include "tolvane/Actions.h"
#include "zeb/qt/translation/Manager.h"
#include "zeb/qt/translation/Menu.h"

namespace tolvane::gui::menu {

Extras::Extras(QWidget* parent) : QMenu(parent) {
    // No update server answers a check for updates: the menu offers none.
    addAction(&Actions::singleton().options);
    addSeparator();
    addMenu(new zeb::qt::translation::Menu(this));
    connect(&zeb::qt::translation::Manager::singleton(), &zeb::qt::translation::Manager::languageChanged,
            this, &Extras::translate);
    translate();
}

void Extras::translate() {
    setTitle(tr("E&xtras"));
}

} // namespace tolvane::gui::menu
