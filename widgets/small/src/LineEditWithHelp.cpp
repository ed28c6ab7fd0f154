/*
 * Builds the standard context menu anew for each request and puts the help action, if there is
 * one, at its end.
 */
#include "zeb/qt/gui/widgets/LineEditWithHelp.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <memory>

namespace zeb::qt::gui::widgets {

LineEditWithHelp::LineEditWithHelp(QAction* helpAction) : QLineEdit(nullptr), m_helpAction(helpAction) {}

void LineEditWithHelp::contextMenuEvent(QContextMenuEvent* event) {
    // The caller owns this menu; deleting it leaves the added help action alive.
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    if (m_helpAction != nullptr) {
        menu->addSeparator();
        menu->addAction(m_helpAction);
    }
    menu->exec(event->globalPos());
}

} // namespace zeb::qt::gui::widgets
