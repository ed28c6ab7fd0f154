#pragma once

#include "tolvane/sdf/schematic/ModelItem.h"

#include <QGraphicsItem>

namespace tolvane::sdf::schematic {

class ActorItem;
class ValueItem;

// One input or output of a block: a small square on the block's side whose
// colour tells whether the block is selected, whether a net may end here
// while the pointer is over it, and whether the net into it comes from a
// connector of another type.
class ConnectorItem : public QGraphicsItem, public ModelItem {
public:
    ConnectorItem(Model* schematic, ModelItem* parent, ActorItem* block,
                  const tolvane::sdf::model::ModelIndex& index);

    QRectF boundingRect() const override { return m_square; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void updateData(const QVariant& value, tolvane::sdf::model::DataRole role) override;

    // 1 left (inputs), 2 right (outputs), 4 top, 8 bottom.
    int side() const;
    int sideIndex() const;
    bool isInput() const;
    // Tells the controller where the connector lies; its lines follow.
    void publishPosition();
    // A net being drawn may not end here.
    void refuse() { m_allowed = false; }
    void setHighlighted(bool highlighted);
    bool showsValue() const { return m_showsValue; }
    void setValueItem(ValueItem* value) { m_valueItem = value; }
    ValueItem* valueItem() const { return m_valueItem; }
    ActorItem* block() const { return m_block; }
    // The colour the square is filled with now.
    QColor fillColor() const;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent*) override {}

private:
    ActorItem* const m_block;
    ValueItem* m_valueItem = nullptr;
    const QRectF m_square{-5, -5, 11, 11};
    bool m_hovered = false;
    bool m_allowed = true;
    const bool m_showsValue;
    bool m_highlighted = false;
};

} // namespace tolvane::sdf::schematic
