#pragma once

#include <QMenuBar>

class QMainWindow;

namespace tolvane::gui::menu {

// The main window's menu bar: Project, Edit, Run, View, Extras, Windows and
// Help, each arranging the global actions.
class Bar : public QMenuBar {
    Q_OBJECT

public:
    explicit Bar(QMainWindow* window);
};

} // namespace tolvane::gui::menu
