#include "tolvane/gui/UndoStackWindow.h"

#include "tolvane/Actions.h"
#include "tolvane/project/Project.h"
#include "zeb/qt/translation/Manager.h"

#include <QHideEvent>
#include <QShowEvent>
#include <QUndoView>

namespace tolvane::gui {

UndoStackWindow::UndoStackWindow(QWidget* window) : QDockWidget(window), m_view(new QUndoView(this)) {
    setObjectName(QStringLiteral("UndoStackWindow"));
    setWidget(m_view);
    connect(&Actions::singleton().undoStackWindow, &QAction::triggered, this,
            &UndoStackWindow::on_undoStackWindow_triggered);
    connect(&zeb::qt::translation::Manager::singleton(), &zeb::qt::translation::Manager::languageChanged,
            this, &UndoStackWindow::translate);
    translate();
}

void UndoStackWindow::forgetProject() {
    if (m_project) {
        disconnect(m_project, &project::Project::displayNameChanged, this,
                   &UndoStackWindow::on_projectDisplayNameChanged);
        disconnect(m_project, &project::Project::projectWasModified, this,
                   &UndoStackWindow::on_projectDisplayNameChanged);
        disconnect(m_project, &project::Project::destroyed, this, &UndoStackWindow::on_ProjectDestroyed);
    }
    m_project = nullptr;
}

void UndoStackWindow::on_activeProjectChanged(tolvane::project::Project* project) {
    forgetProject();
    if (project) {
        connect(project, &project::Project::displayNameChanged, this,
                &UndoStackWindow::on_projectDisplayNameChanged);
        connect(project, &project::Project::projectWasModified, this,
                &UndoStackWindow::on_projectDisplayNameChanged);
        connect(project, &project::Project::destroyed, this, &UndoStackWindow::on_ProjectDestroyed);
    }
    m_view->setStack(project ? project->undoStack() : nullptr);
    m_project = project;
    translate();
}

void UndoStackWindow::on_ProjectDestroyed(tolvane::project::Project* project) {
    if (project != m_project)
        return;
    forgetProject();
    m_view->setStack(nullptr);
    translate();
}

void UndoStackWindow::on_projectDisplayNameChanged() {
    translate();
}

void UndoStackWindow::translate() {
    m_view->setEmptyLabel(tr("<empty>"));
    QString title = tr("Undo List");
    if (m_project)
        title += QStringLiteral(" [") + m_project->displayName() +
                 (m_project->isModified() ? QStringLiteral("*") : QString()) + QStringLiteral("]");
    setWindowTitle(title);
}

void UndoStackWindow::on_undoStackWindow_triggered() {
    setVisible(Actions::singleton().undoStackWindow.isChecked());
}

void UndoStackWindow::showEvent(QShowEvent* event) {
    Actions::singleton().undoStackWindow.setChecked(true);
    event->accept();
}

void UndoStackWindow::hideEvent(QHideEvent* event) {
    Actions::singleton().undoStackWindow.setChecked(false);
    event->accept();
}

} // namespace tolvane::gui
