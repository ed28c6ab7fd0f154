#pragma once

#include "tolvane/graphics/LineEdit.h"
#include "tolvane/routing/Router.h"
#include "tolvane/sdf/schematic/ModelItem.h"

#include <optional>

namespace tolvane::sdf::schematic {

// A free text of the subprogram, framed while it is not edited, red while
// selected, edited in place (a double click selects it all). Lines are
// routed around it as around blocks.
class TextItem : public ModelItem, public tolvane::graphics::LineEdit {
public:
    TextItem(Model* schematic, ModelItem* parent, const tolvane::sdf::model::ModelIndex& index,
             const QString& text);
    ~TextItem() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void updateData(const QVariant& value, tolvane::sdf::model::DataRole role) override;
    void moveBy(const QPointF& delta) override;
    using QGraphicsTextItem::moveBy;

    // An empty text is refused; a changed one is one undo step.
    bool isAcceptable() override;
    void notAcceptable() override;
    void commit() override;

    void updateObstacle();

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // Where the pointer is relative to where the item is now: during a drag
    // the event's own item point may still refer to where the item was.
    QPointF pointerPos(const QGraphicsSceneMouseEvent* event) const;

    std::optional<tolvane::routing::ShapeId> m_shape;
    QPointF m_pressPos;
    QPointF m_pressScenePos;
    bool m_dragging = false;
    // After a double click the mouse places the cursor instead of moving the text.
    bool m_editing = false;
};

} // namespace tolvane::sdf::schematic
