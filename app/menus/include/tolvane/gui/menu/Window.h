#pragma once

#include <QMap>
#include <QMenu>
#include <QPointer>

class QActionGroup;

namespace tolvane::gui::menu {

// The "&Windows" menu: closing all block and device dialogs, and the open
// dialogs of the active project numbered in a submenu; choosing one
// activates it. Made anew each time it opens.
class Window : public QMenu {
    Q_OBJECT

public:
    explicit Window(QWidget* parent);

private slots:
    void translate();
    void on_aboutToShow();
    void on_windowActionTriggered(QAction* action);

private:
    QMenu* m_dialogsMenu;
    QActionGroup* m_dialogActions = nullptr;
    // A dialog may close while the menu is open.
    QMap<QAction*, QPointer<QWidget>> m_dialogs;
};

} // namespace tolvane::gui::menu
