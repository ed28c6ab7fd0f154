#include "tolvane/gui/menu/Window.h"

#include "tolvane/Actions.h"
#include "tolvane/project/Manager.h"
#include "tolvane/project/Project.h"
#include "tolvane/project/View.h"
#include "zeb/qt/ActionText.h"
#include "zeb/qt/translation/Manager.h"

#include <QActionGroup>

namespace tolvane::gui::menu {

Window::Window(QWidget* parent) : QMenu(parent), m_dialogsMenu(new QMenu(this)) {
    connect(this, &QMenu::aboutToShow, this, &Window::on_aboutToShow);
    connect(&zeb::qt::translation::Manager::singleton(), &zeb::qt::translation::Manager::languageChanged,
            this, &Window::translate);
    translate();
}

void Window::translate() {
    setTitle(tr("&Windows"));
    m_dialogsMenu->setTitle(tr("Dialogs"));
}

void Window::on_aboutToShow() {
    QAction& closeAll = Actions::singleton().closeAllDialogsAction;
    clear();
    addAction(&closeAll);
    const project::Project* project = project::Manager::singleton().activeProject();
    const QList<QWidget*> dialogs =
        project && project->view() ? project->view()->dialogs() : QList<QWidget*>();
    closeAll.setEnabled(!dialogs.isEmpty());
    if (dialogs.isEmpty())
        return;

    addSeparator();
    addMenu(m_dialogsMenu);
    // The old group's entries leave the submenu with it.
    delete m_dialogActions;
    m_dialogs.clear();
    m_dialogActions = new QActionGroup(this);
    connect(m_dialogActions, &QActionGroup::triggered, this, &Window::on_windowActionTriggered);
    for (qsizetype i = 0; i < dialogs.size(); ++i) {
        QAction* entry = m_dialogActions->addAction(
            tr("%1 %2").arg(QString::number(i + 1), zeb::qt::literalActionText(dialogs[i]->windowTitle())));
        m_dialogsMenu->addAction(entry);
        m_dialogs.insert(entry, dialogs[i]);
    }
}

void Window::on_windowActionTriggered(QAction* action) {
    if (QWidget* dialog = m_dialogs.value(action))
        dialog->activateWindow();
}

} // namespace tolvane::gui::menu
