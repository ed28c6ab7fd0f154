#pragma once

#include <QToolBar>

namespace tolvane::project {
class Project;
}

namespace tolvane::gui {

// The main tool bar: the global actions, with the undo and redo actions of
// the active project (the global ones while there is none).
class ToolBar : public QToolBar {
    Q_OBJECT

public:
    explicit ToolBar(QWidget* window);

public slots:
    void on_activeProjectChanged(tolvane::project::Project* project);
    void translate();

private:
    void rebuild(QAction* undo, QAction* redo);
};

} // namespace tolvane::gui
