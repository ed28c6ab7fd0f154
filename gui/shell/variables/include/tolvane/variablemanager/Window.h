#pragma once

#include <QDockWidget>

namespace tolvane::project {
class Project;
}

namespace tolvane::variablemanager {

class MainView;

// The global-variable table as a tool window.
class Window : public QDockWidget {
    Q_OBJECT

public:
    Window(QWidget* parent, project::Project& project);

    MainView* mainView() const { return m_mainView; }

public slots:
    void translate();

private:
    MainView* m_mainView;
};

} // namespace tolvane::variablemanager
