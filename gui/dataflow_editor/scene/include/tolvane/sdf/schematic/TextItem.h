#pragma once

#include "tolvane/routing/Router.h"
#include "tolvane/sdf/schematic/ModelItem.h"

#include <QGraphicsTextItem>
#include <optional>

namespace tolvane::sdf::schematic {

// A free text of the subprogram, framed while it is not edited, red while
// selected. Lines are routed around it as around blocks.
class TextItem : public ModelItem, public QGraphicsTextItem {
public:
    TextItem(Model* schematic, ModelItem* parent, const tolvane::sdf::model::ModelIndex& index,
             const QString& text);
    ~TextItem() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void updateData(const QVariant& value, tolvane::sdf::model::DataRole role) override;
    void moveBy(const QPointF& delta) override;
    using QGraphicsTextItem::moveBy;

    void updateObstacle();

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // Where the pointer is relative to where the item is now: during a drag
    // the event's own item point may still refer to where the item was.
    QPointF pointerPos(const QGraphicsSceneMouseEvent* event) const;

    std::optional<tolvane::routing::ShapeId> m_shape;
    QPointF m_pressPos;
    QPointF m_pressScenePos;
    bool m_dragging = false;
};

} // namespace tolvane::sdf::schematic
