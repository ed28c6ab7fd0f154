#include "tolvane/Actions.h"
#include "tolvane/sdf/schematic/ConnectorItem.h"
#include "tolvane/sdf/schematic/LineItem.h"
#include "tolvane/sdf/schematic/Model.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPen>

namespace tolvane::sdf::schematic {

using tolvane::sdf::model::DataRole;
namespace roles = tolvane::sdf::model;

namespace {

constexpr double lineHitTolerance = 10.0;

QPen linePen(const QColor& color) {
    return QPen(QBrush(color), 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

const QColor lineColor(2, 15, 128, 127);
const QColor selectedLineColor(253, 216, 137);

} // namespace

LineItem::LineItem(Model* schematic, ModelItem* parent, const tolvane::sdf::model::ModelIndex& index)
    : GraphicsLineItem(lineHitTolerance), ModelItem(schematic, parent, index) {
    applyShadow(this, Actions::singleton().showShadow.isChecked());
    setPen(linePen(lineColor));
    setFlag(ItemIsSelectable);
    setZValue(10);
    setToolTip(modelData(roles::ToolTip).toString());
}

LineItem::~LineItem() {
    if (m_connector)
        schematic()->router().removeConnector(*m_connector);
}

void LineItem::updateData(const QVariant& value, DataRole role) {
    switch (role) {
    case roles::LineGeometry:
        setEnds(value.toLineF(), true);
        break;
    case roles::DelayChanged:
        setToolTip(modelData(roles::ToolTip).toString());
        break;
    default:
        break;
    }
}

void LineItem::setEnds(const QLineF& line, bool route) {
    if (!route) {
        setLine(line);
        return;
    }
    const tolvane::routing::Point source{line.p1().x(), line.p1().y()};
    const tolvane::routing::Point target{line.p2().x(), line.p2().y()};
    tolvane::routing::Router& router = schematic()->router();
    if (m_connector) {
        router.setEnds(*m_connector, source, target);
        return;
    }
    m_connector = router.addConnector(source, target, [this](const tolvane::routing::Route& route) {
        QPolygonF points;
        points.reserve(static_cast<qsizetype>(route.size()));
        for (const tolvane::routing::Point& point : route)
            points.append(QPointF(point.x, point.y));
        setPolygon(points);
    });
}

QVariant LineItem::itemChange(GraphicsItemChange change, const QVariant& value) {
    if (change == ItemSelectedChange) {
        const bool selected = value.toBool();
        setPen(linePen(selected ? selectedLineColor : lineColor));
        setZValue(selected ? 20 : 10);
    }
    return GraphicsLineItem::itemChange(change, value);
}

void LineItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    // The context menu that follows belongs to the line; the scene selects it.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    // A left press on the connector the line leaves or enters is the
    // connector's: it starts a net there.
    for (QGraphicsItem* item : scene()->items(event->scenePos()))
        if (dynamic_cast<ConnectorItem*>(item)) {
            event->ignore();
            return;
        }
}

void LineItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event) {
    QMenu menu;
    menu.addAction(&Actions::singleton().removeAction);
    menu.exec(event->screenPos());
    event->accept();
}

} // namespace tolvane::sdf::schematic
