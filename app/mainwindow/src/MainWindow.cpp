#include "tolvane/gui/MainWindow.h"

#include "tolvane/gui/menu/Bar.h"

namespace tolvane::gui {

MainWindow::MainWindow() {
    setObjectName(QStringLiteral("MainWindow"));
    setMenuWidget(new menu::Bar(this));
}

MainWindow::~MainWindow() = default;

void MainWindow::openFile(const QString&) {}

void MainWindow::startWithNewProject() {}

} // namespace tolvane::gui
