#include "tolvane/gui/menu/Help.h"

#include "tolvane/Actions.h"
#include "tolvane/gui/TemplateSelector.h"
#include "zeb/qt/translation/Manager.h"

namespace tolvane::gui::menu {

Help::Help(QWidget* parent) : QMenu(parent) {
    Actions& actions = Actions::singleton();
    addAction(&actions.helpContentsAction);
    if (!TemplateSelector::isEmpty()) {
        addSeparator();
        addAction(&actions.showTemplateSelectorAction);
    }
    addSeparator();
    addAction(&actions.aboutDialog);
    connect(&zeb::qt::translation::Manager::singleton(), &zeb::qt::translation::Manager::languageChanged,
            this, &Help::translate);
    translate();
}

void Help::translate() {
    setTitle(tr("&Help"));
}

} // namespace tolvane::gui::menu
