/*
 * Gives the chart's graphics items their common base: each item stands for one model index and
 * asks the scene for that index's data whenever it needs it. A Relayout notice makes an item move
 * to its cell and then refit its rectangle through updateGeometry, which does nothing here and is
 * left to derived items. Derived items draw themselves and then call paint here for the selection
 * outline. What they put in m_actions heads the context menu.
 */
#include "tolvane/sfc/schematic/ModelItem.h"

#include "tolvane/Actions.h"
#include "tolvane/sfc/model/actions/RemoveItem.h"
#include "tolvane/sfc/schematic/Model.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

namespace tolvane::sfc::schematic {

ModelItem::ModelItem(Model& scene, ModelIndex index, const QRectF& rectangle)
    : m_rectangle(rectangle), m_scene(scene), m_index(index) {
    setFlag(QGraphicsItem::ItemIsSelectable);
}

void ModelItem::updateGeometry() {}

void ModelItem::setData(const QVariant&, DataRole role) {
    if (role != DataRole::Relayout)
        return;
    setPos(position());
    updateGeometry();
    update();
}

QRectF ModelItem::boundingRect() const {
    // A stroke lies half on each side of its outline, so a pen of 1 turns (0, 0, 80, 40) into
    // (-0.5, -0.5, 81, 41). Call prepareGeometryChange before changing m_rectangle or m_penWidth,
    // or Qt keeps using stale bounds.
    const double p = m_penWidth;
    return {m_rectangle.x() - p / 2, m_rectangle.y() - p / 2, m_rectangle.width() + p,
            m_rectangle.height() + p};
}

void ModelItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (!m_selected)
        return;
    QPen pen = painter->pen();
    pen.setStyle(Qt::DotLine);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(shape());
}

QPointF ModelItem::position() const {
    return {column() * cellWidth, row() * cellHeight};
}

int ModelItem::row() const {
    return data(DataRole::Row).toInt();
}

int ModelItem::column() const {
    return data(DataRole::Column).toInt();
}

// Sets the item's own flag, which paint reads. QGraphicsItem::setSelected is not virtual, so a
// call through a QGraphicsItem pointer does not come here.
void ModelItem::setSelected(bool selected) {
    m_selected = selected;
    m_scene.update();
}

QVariant ModelItem::data(DataRole role) const {
    return m_scene.data(m_index, role);
}

QVariant ModelItem::data(ModelIndex index, DataRole role) const {
    return m_scene.data(index, role);
}

ModelIndex ModelItem::firstNeighbour(DataRole role) const {
    return firstNeighbour(m_index, role);
}

// An empty list, as at either end of a chain, gives nullId, so callers test isValid before they
// use the result.
ModelIndex ModelItem::firstNeighbour(ModelIndex index, DataRole role) const {
    const QVariantList neighbours = data(index, role).toList();
    return neighbours.isEmpty() ? ModelIndex::nullId : ModelIndex(neighbours.first().toUInt());
}

ItemKind ModelItem::kindOf(ModelIndex index) const {
    return static_cast<ItemKind>(data(index, DataRole::Kind).toInt());
}

int ModelItem::rowOf(ModelIndex index) const {
    return data(index, DataRole::Row).toInt();
}

int ModelItem::columnOf(ModelIndex index) const {
    return data(index, DataRole::Column).toInt();
}

void ModelItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event) {
    tolvane::Actions& actions = tolvane::Actions::singleton();
    if (actions.magnifier.isChecked())
        return;
    QMenu menu;
    // The menu does not take ownership of these actions, so they outlive it.
    menu.addActions(m_actions);
    menu.addSeparator();
    const QList<ModelIndex> self{m_index};
    using model::actions::RemoveItem;
    if (RemoveItem::isApplicable(m_scene.model(), self, false))
        menu.addAction(&actions.removeAction);
    if (RemoveItem::isApplicable(m_scene.model(), self, true))
        menu.addAction(&actions.removeBranchAction);
    // A menu of nothing but the separator is no menu.
    if (menu.actions().size() > 1)
        menu.exec(event->screenPos());
}

} // namespace tolvane::sfc::schematic
