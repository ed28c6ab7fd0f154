#include "zeb/qt/log/View.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <memory>

namespace zeb::qt::log {

View::View(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    connect(this, &QTextEdit::textChanged, this, &View::on_textChanged);
}

void View::setHelpAction(QAction* action) {
    m_helpAction = action;
}

void View::contextMenuEvent(QContextMenuEvent* event) {
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    if (m_helpAction) {
        menu->addSeparator();
        menu->addAction(m_helpAction);
    }
    menu->exec(event->globalPos());
}

void View::on_textChanged() {
    ensureCursorVisible();
}

} // namespace zeb::qt::log
