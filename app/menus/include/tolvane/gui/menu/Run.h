#pragma once

#include <QMenu>

namespace tolvane::project {
class Project;
}

namespace tolvane::gui::menu {

// The "&Run" menu: the simulation and code-generation modes, start, suspend
// and terminate.
class Run : public QMenu {
    Q_OBJECT

public:
    explicit Run(QWidget* parent);

private slots:
    void translate();
    void on_activeProjectChanged(tolvane::project::Project* project);
};

} // namespace tolvane::gui::menu
