/*
 * Gives plug-in widgets empty default texts and help context, and a help menu built afresh on each
 * right click.
 */
#include "plugin/gui/PluginWidget.h"

#include <QMenu>
#include <QMouseEvent>

namespace plugin::gui {

PluginWidget::PluginWidget(QWidget* parent) : QWidget(parent) {}

PluginWidget::~PluginWidget() {
    // The derived parts are gone by now, so a receiver must not call the pure virtual functions
    // through this pointer.
    emit destroyed(this);
}

void PluginWidget::translate() {}

QString PluginWidget::helpContext() const {
    return QString();
}

void PluginWidget::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::RightButton)
        return;
    QMenu menu;
    if (QAction* help = helpAction(helpContext()))
        menu.addAction(help);
    // exec returns only once the menu closes, which lets the menu live on the stack.
    menu.exec(event->globalPosition().toPoint());
}

} // namespace plugin::gui
