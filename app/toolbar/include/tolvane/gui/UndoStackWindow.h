#pragma once

#include <QDockWidget>

class QUndoView;

namespace tolvane::project {
class Project;
}

namespace tolvane::gui {

// The dock listing the active project's undo stack; shown and hidden together
// with the global "Undo List" action, its title naming the project and its
// modified mark.
class UndoStackWindow : public QDockWidget {
    Q_OBJECT

public:
    explicit UndoStackWindow(QWidget* window);

    QUndoView* view() const { return m_view; }

public slots:
    void on_activeProjectChanged(tolvane::project::Project* project);
    void on_ProjectDestroyed(tolvane::project::Project* project);
    void on_projectDisplayNameChanged();
    void translate();
    void on_undoStackWindow_triggered();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void forgetProject();

    QUndoView* m_view;
    tolvane::project::Project* m_project = nullptr;
};

} // namespace tolvane::gui
