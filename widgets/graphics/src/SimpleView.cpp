#include "zeb/qt/graphics/SimpleView.h"

#include <QMouseEvent>

namespace zeb::qt::graphics {

SimpleView::SimpleView(QWidget* parent) : QGraphicsView(parent) {}

SimpleView::~SimpleView() = default;

void SimpleView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return;
    const double factor = event->button() == Qt::LeftButton ? 2.0 : 0.5;
    scale(factor, factor);
    centerOn(mapToScene(event->position().toPoint()));
}

} // namespace zeb::qt::graphics
