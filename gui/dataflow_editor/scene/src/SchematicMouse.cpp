#include "tolvane/Actions.h"
#include "tolvane/sdf/schematic/ActorItem.h"
#include "tolvane/sdf/schematic/ConnectorItem.h"
#include "tolvane/sdf/schematic/LineItem.h"
#include "tolvane/sdf/schematic/Model.h"
#include "tolvane/sdf/schematic/TextItem.h"
#include "tolvane/sdf/schematic/ValueItem.h"
#include "tolvane/sdf/schematic/WidgetProxy.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainterPath>

// How the schematic turns presses, drags and releases into selections, the
// rubber band and the magnifier's rectangle; the items handle what is theirs.
namespace tolvane::sdf::schematic {

bool Model::magnifying() const {
    return Actions::singleton().magnifier.isChecked();
}

QGraphicsItem* Model::clickableAt(const QPointF& point) const {
    for (QGraphicsItem* item : items(point, Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform()))
        if (!dynamic_cast<ValueItem*>(item))
            return item;
    return nullptr;
}

QGraphicsItem* Model::hitAt(const QPointF& point, bool* connectorPressed) {
    *connectorPressed = false;
    QGraphicsItem* hit = clickableAt(point);
    if (auto* connector = dynamic_cast<ConnectorItem*>(hit)) {
        *connectorPressed = true;
        return connector->block();
    }
    if (auto* proxy = dynamic_cast<WidgetProxy*>(hit))
        return proxy->parentItem();
    if (auto* line = dynamic_cast<LineItem*>(hit)) {
        // A line across a block never hides the block from a click, nor a
        // line leaving a connector the connector.
        line->setZValue(-1);
        QGraphicsItem* below = clickableAt(point);
        line->setZValue(10);
        if (auto* connector = dynamic_cast<ConnectorItem*>(below)) {
            *connectorPressed = true;
            return connector->block();
        }
        if (auto* block = dynamic_cast<ActorItem*>(below))
            return block;
    }
    return hit;
}

void Model::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    m_pressPos = event->scenePos();
    if (magnifying()) {
        if (event->buttons() == Qt::LeftButton) {
            m_magnifierRect.setRect(QRectF(m_pressPos, QSizeF()));
            addItem(&m_magnifierRect);
        }
        return;
    }
    bool connectorPressed = false;
    QGraphicsItem* hit = hitAt(m_pressPos, &connectorPressed);
    const bool control = event->modifiers() & Qt::ControlModifier;
    // A text being edited keeps the focus for the click into it.
    const bool editedText = hit && hit == focusItem() && dynamic_cast<TextItem*>(hit);
    if (!editedText)
        setFocusItem(nullptr, Qt::OtherFocusReason);
    if (hit && !hit->isSelected()) {
        if (!control)
            clearSelection();
        hit->setSelected(true);
    } else if (hit && control) {
        hit->setSelected(false);
    } else if (!hit && !control) {
        clearSelection();
    }
    if ((!hit || control) && event->buttons() == Qt::LeftButton) {
        m_rubberBandActive = true;
        m_rubberBand.setRect(QRectF(m_pressPos, QSizeF()));
        addItem(&m_rubberBand);
    }
    if (control)
        return;
    QGraphicsScene::mousePressEvent(event);
    if (!hit)
        return;
    // Starting a net clears the selection.
    if (!connectorPressed)
        hit->setSelected(true);
    if (!editedText && dynamic_cast<TextItem*>(hit))
        hit->clearFocus();
}

void Model::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    const QRectF dragged = QRectF(m_pressPos, event->scenePos()).normalized();
    if (magnifying()) {
        m_magnifierRect.setRect(dragged);
        return;
    }
    if (m_rubberBandActive) {
        m_rubberBand.setRect(dragged);
        QPainterPath area;
        area.addRect(dragged);
        setSelectionArea(area, Qt::ReplaceSelection, Qt::IntersectsItemShape, QTransform());
    }
    QGraphicsScene::mouseMoveEvent(event);
}

void Model::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    for (QGraphicsRectItem* rect : {&m_magnifierRect, &m_rubberBand})
        if (rect->scene() == this)
            removeItem(rect);
    if (magnifying())
        return;
    m_rubberBandActive = false;
    QGraphicsScene::mouseReleaseEvent(event);
}

} // namespace tolvane::sdf::schematic
