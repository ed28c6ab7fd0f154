/*
 * Puts the variable table into a dock widget and renews the title when the language changes.
 */
#include "tolvane/variablemanager/Window.h"

#include "tolvane/variablemanager/MainView.h"
#include "zeb/qt/translation/Manager.h"

namespace tolvane::variablemanager {

Window::Window(QWidget* parent, project::Project& project)
    : QDockWidget(parent), m_mainView(new MainView(project)) {
    // The view was made without a parent; setWidget() makes the dock its owner.
    setWidget(m_mainView);
    // QMainWindow saves and restores docks by object name, so this one is not translated.
    setObjectName(QStringLiteral("VariableManagerWindow"));
    connect(&zeb::qt::translation::Manager::singleton(), &zeb::qt::translation::Manager::languageChanged,
            this, &Window::translate);
    translate();
}

void Window::translate() {
    setWindowTitle(tr("Variable manager"));
}

} // namespace tolvane::variablemanager
