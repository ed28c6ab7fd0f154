#include "tolvane/gui/menu/Bar.h"

#include "tolvane/gui/menu/Edit.h"
#include "tolvane/gui/menu/Extras.h"
#include "tolvane/gui/menu/File.h"
#include "tolvane/gui/menu/Help.h"
#include "tolvane/gui/menu/Run.h"
#include "tolvane/gui/menu/View.h"
#include "tolvane/gui/menu/Window.h"

#include <QMainWindow>

namespace tolvane::gui::menu {

Bar::Bar(QMainWindow* window) : QMenuBar(window) {
    addMenu(new File(this));
    addMenu(new Edit(this));
    addMenu(new Run(this));
    addMenu(new View(this));
    addMenu(new Extras(this));
    addMenu(new Window(this));
    addMenu(new Help(this));
}

} // namespace tolvane::gui::menu
