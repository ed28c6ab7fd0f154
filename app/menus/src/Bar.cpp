#include "tolvane/gui/menu/Bar.h"

#include <QMainWindow>

namespace tolvane::gui::menu {

Bar::Bar(QMainWindow* window) : QMenuBar(window) {}

} // namespace tolvane::gui::menu
