#pragma once

#include "tolvane/routing/Router.h"
#include "tolvane/sdf/schematic/BlockGeometry.h"
#include "tolvane/sdf/schematic/ModelItem.h"

#include <QGraphicsItem>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QRectF>
#include <optional>

class QGraphicsTextItem;

namespace tolvane::sdf::schematic {

class ConnectorItem;
class LineItem;
class NameItem;
class ValueItem;
class WidgetProxy;

// A block on the schematic: its icon, or the schematic widget of its GUI
// plug-in, between a grip bar above and a thin bar below, its connectors on
// the sides, its name below and its device above. It moves by its grip bar
// only; a block with a resizable widget shows handles while it is the only
// selected item. Its outline, without the free margin, is an obstacle for
// the scene's router.
class ActorItem : public QObject, public QGraphicsItem, public ModelItem {
    Q_OBJECT

public:
    // What a press would do at the pointer.
    static constexpr int NoHandle = 0;
    static constexpr int MoveHandle = 1;
    // Resizing at a handle: this plus the handle.
    static constexpr int FirstResizeHandle = 2;
    enum ResizeFlag { ResizableWidth = 1, ResizableHeight = 2 };

    ActorItem(Model* schematic, ModelItem* parent, const tolvane::sdf::model::ModelIndex& index);
    ~ActorItem() override;

    QRectF boundingRect() const override { return m_geometry.bounds; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void updateData(const QVariant& value, tolvane::sdf::model::DataRole role) override;
    void beginMove() override;
    void moveBy(const QPointF& delta) override;
    void endMove() override;
    using QGraphicsItem::moveBy;

    const BlockGeometry& geometry() const { return m_geometry; }
    int handleMode() const { return m_handleMode; }
    int resizeFlags() const { return m_resizeFlags; }
    // The value boxes of the inputs, outputs, top and bottom connectors.
    QList<ValueItem*> valueItems() const;
    void setValuesVisible(bool visible);
    void placeValues(const QPointF& blockScenePos);
    // The bounds with the name below and the device label above.
    QRectF fullRect() const;
    bool hasFocusedWidget() const;
    QWidget* widget() const { return m_widget; }
    NameItem* nameItem() const { return m_nameItem; }
    QGraphicsTextItem* labelItem() const { return m_labelItem; }
    const QList<ConnectorItem*>& inputs() const { return m_inputs; }
    const QList<ConnectorItem*>& outputs() const { return m_outputs; }

    void updateLayout();
    // The router's obstacle: the block with its connectors and the shown
    // value boxes beside them, so that a line turns into its connector's row
    // where a person sees it and not under a box.
    void updateObstacle();

signals:
    void leftMouseButtonToggled(bool pressed);
    void layoutChanged();

public slots:
    // One undoable edit each.
    void on_showNameItem_triggered(bool checked);
    void on_propertiesAction_triggered();

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // A line drawn straight while the block moves: its connector here and
    // the scene item at its other end.
    struct TrackedLine {
        LineItem* line;
        ConnectorItem* connector;
        QGraphicsItem* otherEnd;
    };

    void createChildren();
    void addConnector(ConnectorItem* connector, ValueItem* value);
    void placeTexts();
    void updateCursor(const QPointF& point, Qt::KeyboardModifiers modifiers);
    bool isOnlySelected() const;
    QSizeF bodySize() const;
    // Where the pointer is relative to where the item is now: during a drag
    // the event's own item point may still refer to where the item was.
    QPointF pointerPos(const QGraphicsSceneMouseEvent* event) const;
    // Resizing at the handle of the mode by the pointer's way since the press.
    void resizeBy(int mode, const QPointF& moved);

    std::optional<tolvane::routing::ShapeId> m_shape;
    int m_handleMode = NoHandle;
    BlockGeometry m_geometry;
    QPointF m_pressPos;
    QRectF m_pressSceneRect;
    QSize m_pressWidgetSize{-1, -1};
    QPointF m_pressScenePos;
    QPixmap m_pixmap;
    QWidget* m_widget = nullptr;
    WidgetProxy* m_proxy = nullptr;
    QList<ConnectorItem*> m_inputs;
    QList<ConnectorItem*> m_outputs;
    QList<ConnectorItem*> m_tops;
    QList<ConnectorItem*> m_bottoms;
    ModelItem* m_connectorNode;
    QList<ValueItem*> m_inputValues;
    QList<ValueItem*> m_outputValues;
    QList<ValueItem*> m_topValues;
    QList<ValueItem*> m_bottomValues;
    // Every value box, in the order the scene got them.
    QList<ValueItem*> m_valuesAsAdded;
    NameItem* m_nameItem = nullptr;
    QGraphicsTextItem* m_labelItem = nullptr;
    bool m_doubleClicked = false;
    int m_resizeFlags = 0;
    QList<TrackedLine> m_trackedLines;
};

} // namespace tolvane::sdf::schematic
