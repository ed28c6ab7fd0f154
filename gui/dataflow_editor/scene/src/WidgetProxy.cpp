#include "tolvane/sdf/schematic/WidgetProxy.h"

#include <QGraphicsSceneMouseEvent>
#include <QWidget>

namespace tolvane::sdf::schematic {

WidgetProxy::WidgetProxy(QGraphicsItem* block) : QGraphicsProxyWidget(block) {}

void WidgetProxy::setEmbeddedWidget(QWidget* widget) {
    if (widget && m_least.width() < 0) {
        m_least = widget->minimumSize();
        m_greatest = widget->maximumSize();
    }
    setWidget(widget);
}

bool WidgetProxy::resizeWidget(const QSize& size) {
    QWidget* embedded = widget();
    if (!embedded)
        return false;
    if (size.isValid() && (size.width() > m_greatest.width() || size.width() < m_least.width() ||
                           size.height() > m_greatest.height() || size.height() < m_least.height()))
        return false;
    const QSize fixed = size.isValid() ? size : embedded->sizeHint();
    embedded->setFixedSize(fixed);
    resize(fixed);
    return true;
}

void WidgetProxy::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        if (QGraphicsItem* block = parentItem())
            block->setSelected(true);
        event->ignore();
        return;
    }
    QGraphicsProxyWidget::mousePressEvent(event);
}

} // namespace tolvane::sdf::schematic
