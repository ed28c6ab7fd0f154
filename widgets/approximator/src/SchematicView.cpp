/*
 * Shows the scene in a widget and opens the context menu on a right click. The scene is resized
 * with the viewport, so that scene and viewport pixels correspond and no scrolling is needed. The
 * place of the last press is remembered, because the menu's insert action needs it later.
 */
#include "zeb/qt/discreteapproximator/ContextMenu.h"
#include "zeb/qt/discreteapproximator/Model.h"
#include "zeb/qt/discreteapproximator/schematic/Model.h"
#include "zeb/qt/discreteapproximator/schematic/View.h"

#include <QMouseEvent>
#include <QResizeEvent>

namespace zeb::qt::discreteapproximator::schematic {

View::View(Model* scene, QWidget* parent) : QGraphicsView(scene, parent), m_scene(scene) {
    setMinimumSize(200, 170);
    setRenderHint(QPainter::Antialiasing);
    // The scene always has the viewport's size.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

std::unique_ptr<ContextMenu> View::createContextMenu(const QPointF& scenePosition) {
    m_pressPosition = scenePosition;
    const int row = m_scene->rowAt(scenePosition);
    auto menu = std::make_unique<ContextMenu>(row, m_scene->tableModel(), this);
    // Inserting at the mouse is offered only beside the points. The action goes above the existing
    // entries; if there were none, value(0) would be null and the action would simply be appended.
    if (row < 0) {
        QAction* first = menu->actions().value(0);
        auto* insert = new QAction(tr("Insert point"), menu.get());
        connect(insert, &QAction::triggered, this, &View::on_insertPoint);
        menu->insertAction(first, insert);
        menu->insertSeparator(first);
    }
    return menu;
}

void View::on_insertPoint() {
    m_scene->tableModel()->insertPointAt(m_scene->mapToValue(m_pressPosition));
}

void View::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    m_scene->setSize(viewport()->size());
}

void View::mousePressEvent(QMouseEvent* event) {
    m_pressPosition = mapToScene(event->position().toPoint());
    if (event->button() == Qt::RightButton) {
        createContextMenu(m_pressPosition)->exec(event->globalPosition().toPoint());
        // A right press is not passed on, so it neither selects nor drags a point.
        return;
    }
    QGraphicsView::mousePressEvent(event);
}

} // namespace zeb::qt::discreteapproximator::schematic
