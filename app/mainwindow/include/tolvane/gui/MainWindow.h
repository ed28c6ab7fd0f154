#pragma once

#include <QMainWindow>
#include <QString>

namespace tolvane::gui {

// The program's one top-level window: the view of the active project in the
// middle, the menus, the tool bar, the message and undo-list docks.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow();
    ~MainWindow() override;

    // Replaces the project with the one in the file, without asking to save.
    void openFile(const QString& path);
    // Starts with a new project and the window layout saved last time.
    void startWithNewProject();
};

} // namespace tolvane::gui
