/*
 * Shows one connector of a block as a coloured square and starts a net when it is pressed. Its
 * state is read from the model on demand; only hover and highlight are kept here. Model changes
 * arrive in updateData(), which passes them on to the block where the layout is concerned and to
 * the value box if there is one.
 */
#include "tolvane/sdf/schematic/ActorItem.h"
#include "tolvane/sdf/schematic/ConnectorItem.h"
#include "tolvane/sdf/schematic/Model.h"
#include "tolvane/sdf/schematic/ValueItem.h"

#include <QCursor>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace tolvane::sdf::schematic {

using tolvane::sdf::model::DataRole;
namespace roles = tolvane::sdf::model;

ConnectorItem::ConnectorItem(Model* schematic, ModelItem* parent, ActorItem* block,
                             const tolvane::sdf::model::ModelIndex& index)
    : ModelItem(schematic, parent, index), m_block(block),
      m_showsValue(modelData(roles::ValueDisplayed).toBool()) {
    setAcceptHoverEvents(true);
    setToolTip(modelData(roles::ToolTip).toString());
    setVisible(modelData(roles::Displayed).toBool());
    setCursor(Qt::ArrowCursor);
    setZValue(100);
}

int ConnectorItem::side() const {
    return modelData(roles::ConnectorSide).toInt();
}

int ConnectorItem::sideIndex() const {
    return modelData(roles::ConnectorPosition).toInt();
}

bool ConnectorItem::isInput() const {
    return modelData(roles::Direction).toInt() == 0;
}

// Writes the place of the connector's origin in the scene to the model. NetItem::begin() starts
// its rubber line from this role, so it has to be renewed after each move.
void ConnectorItem::publishPosition() {
    schematic()->setData(index(), mapToScene(QPointF(0, 0)), roles::Position);
}

void ConnectorItem::setHighlighted(bool highlighted) {
    m_highlighted = highlighted;
    update();
}

// The first match wins: a type mismatch hides the hover colours, and hovering hides the highlight
// of a selected block.
QColor ConnectorItem::fillColor() const {
    if (modelData(roles::TypeMismatch).toBool())
        return QColor(122, 202, 255);
    if (m_hovered)
        return m_allowed ? QColor(Qt::green) : QColor(Qt::red);
    if (m_highlighted)
        return QColor(253, 216, 137);
    return QColor(0, 147, 221);
}

void ConnectorItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setPen(Qt::NoPen);
    painter->setBrush(fillColor());
    painter->drawRect(m_square);
}

void ConnectorItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event) {
    // Shift is held while a net is drawn through this point.
    if (event->modifiers() & Qt::ShiftModifier)
        return;
    // An input takes one net only.
    if (isInput() && modelData(roles::LineCount).toInt() >= 1)
        m_allowed = false;
    m_hovered = true;
    update();
}

void ConnectorItem::hoverLeaveEvent(QGraphicsSceneHoverEvent*) {
    m_hovered = false;
    m_allowed = true;
    update();
}

void ConnectorItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    m_hovered = false;
    m_allowed = true;
    schematic()->startNetDrawing(index());
}

void ConnectorItem::updateData(const QVariant& value, DataRole role) {
    switch (role) {
    case roles::Retranslated:
    case roles::TypeName:
        setToolTip(modelData(roles::ToolTip).toString());
        break;
    case roles::LineAttached:
        if (isInput())
            update();
        break;
    case roles::Displayed:
        setVisible(modelData(roles::Displayed).toBool());
        // The block lays itself out again, since hidden connectors take no place. That layout sets
        // the visibility of inputs and outputs only; top and bottom connectors rely on the call
        // above.
        m_block->updateData(value, roles::Displayed);
        break;
    default:
        break;
    }
    // The value box gets every role, including those the switch passes over.
    if (m_valueItem)
        m_valueItem->updateData(value, role);
}

} // namespace tolvane::sdf::schematic
