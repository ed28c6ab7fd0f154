#pragma once

#include "tolvane/sdf/model/ModelIndex.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QSize>
#include <QVariant>
#include <functional>
#include <memory>

class QGraphicsItem;

namespace tolvane::componentlibrary {
struct DragActorDescriptor;
}
namespace tolvane::routing {
class Router;
}
namespace tolvane::sdf::model {
class Model;
}

namespace tolvane::sdf::schematic {

class ModelItem;
class NetItem;

// The schematic of one dataflow subprogram. It holds no data of its own: it
// mirrors its controller item by item (a block item per block, a line item
// per drawn line of a net, a text item per free text), redraws on the
// controller's announcements and reads everything through the controller.
// Its router lays the lines out around blocks and texts; routes are computed
// once per finished edit (the end of the controller's outermost macro), once
// after loading and once when a block dragged in from the library is dropped.
class Model : public QGraphicsScene {
    Q_OBJECT

public:
    static std::shared_ptr<Model> create(const std::shared_ptr<tolvane::sdf::model::Model>& controller);
    ~Model() override;

    const std::shared_ptr<tolvane::sdf::model::Model>& model() const { return m_controller; }
    QVariant data(const tolvane::sdf::model::ModelIndex& index, tolvane::sdf::model::DataRole role) const;
    // For values that are no edit, such as where a connector lies on the scene.
    void setData(const tolvane::sdf::model::ModelIndex& index, const QVariant& value,
                 tolvane::sdf::model::DataRole role);
    ModelItem* item(const tolvane::sdf::model::ModelIndex& index) const { return m_items.value(index); }
    // For the node base only.
    void registerItem(const tolvane::sdf::model::ModelIndex& index, ModelItem* item);
    void unregisterItem(const tolvane::sdf::model::ModelIndex& index);

    tolvane::routing::Router& router() const { return *m_router; }
    double gridSize() const;
    bool showData() const;
    bool showToolTips() const;
    int selectedCount() const;
    // The blocks' and texts' extent; lines do not count.
    QRectF itemsRect() const;
    // What itemsBoundingRect gives, the extent of every item, hidden ones
    // too, without its sorting them all by their stacking order first.
    QRectF drawingRect() const;
    // Asks the dataflow tab to show the block's dialog.
    void requestDialog(const tolvane::sdf::model::ModelIndex& block);

    // The edits of the user, each one undo step. Removing and drawing nets
    // and removing blocks are refused during a debugging run.
    void moveSelection(const tolvane::sdf::model::ModelIndex& grabbed, const QPointF& newPosition);
    void resizeActor(const tolvane::sdf::model::ModelIndex& block, const QSize& size,
                     const QPointF& position);
    void startNetDrawing(const tolvane::sdf::model::ModelIndex& connector);
    bool isDrawingNet() const;
    void addNet(const tolvane::sdf::model::ModelIndex& from, const tolvane::sdf::model::ModelIndex& to);
    void removeNet(const tolvane::sdf::model::ModelIndex& net);
    void removeNetOfLine(const tolvane::sdf::model::ModelIndex& line);
    void removeActor(const tolvane::sdf::model::ModelIndex& block);
    // Nothing while a selected block's widget has the keyboard focus.
    void removeSelection();
    // To the project's clipboard: the selected texts, and while the graph may
    // be edited the selected blocks and the nets that leave them. True when
    // a block or a text was copied; a cut then removes the selection.
    bool copySelection();
    bool cutSelection();
    // The clipboard into this subprogram as one undo step, shifted a little
    // further with every paste or with its top-left item at `point`; what was
    // pasted is then the selection.
    void paste();
    void pasteAt(const QPointF& point);

    // A drag of the selected blocks and texts: they move on screen by whole
    // grid steps; the controller hears of it only when the drag ends.
    void beginDrag();
    void dragBy(const QPointF& delta);
    void endDrag();

    // A block dragged in from the block library: shown while it moves, no
    // obstacle meanwhile, and added as one undoable edit when dropped. A drag
    // from another subprogram's library is refused.
    bool beginTemporaryActor(const tolvane::componentlibrary::DragActorDescriptor& descriptor,
                             const QPointF& position);
    void moveTemporaryActor(const QPointF& position);
    void cancelTemporaryActor();
    bool dropTemporaryActor(const QPointF& position);
    // What this subprogram's block library puts into its drags.
    qint32 libraryHandle() const { return m_libraryHandle; }

    // The scene point of the last background menu or double click: where a
    // new text goes, and where the tab pastes from that menu.
    const QPointF& clickPos() const { return m_clickPos; }
    const QGraphicsRectItem& rubberBand() const { return m_rubberBand; }
    const QGraphicsRectItem& magnifierRect() const { return m_magnifierRect; }

signals:
    void resetScale(QPointF center);
    void fit();

public slots:
    void addNewTextItem();
    void on_originalSize_triggered();
    void on_fit_triggered();
    void on_dataChanged(tolvane::sdf::model::ModelIndex index, tolvane::sdf::model::DataRole role);
    void on_selectionChanged();
    void selectAll();
    void setShowData(bool enable);
    void setShowToolTips(bool enable);
    void showDynamicHelp();
    void on_showShadow_triggered(bool checked);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
    explicit Model(const std::shared_ptr<tolvane::sdf::model::Model>& controller);
    void populate();
    void addActorItem(const tolvane::sdf::model::ModelIndex& index);
    void addLineItem(const tolvane::sdf::model::ModelIndex& index);
    void addTextItem(const tolvane::sdf::model::ModelIndex& index, bool focus);
    void widenSceneRect();
    void widenAfterInsertions();
    // Within one of the controller's macros or an undo step of one.
    bool insideEditStep() const;
    void routeAfterChange();
    void redrawOnlySelected();
    void showValues();
    // The item a press at the point means: a block for its connectors, its
    // widget and the lines drawn across it.
    QGraphicsItem* hitAt(const QPointF& point, bool* connectorPressed);
    // The top item at the point, passing over value boxes: they only show a
    // connector's value, and a click on one is meant for what lies beneath.
    QGraphicsItem* clickableAt(const QPointF& point) const;
    bool magnifying() const;
    // False during a debugging run.
    bool editsGraph() const;
    // One controller macro around the steps, closed whatever they throw.
    void edit(const QString& text, bool update, const std::function<void()>& steps);
    void selectOnly(const tolvane::sdf::model::ModelIndexList& indexes);
    void pushNetRemoval(const tolvane::sdf::model::ModelIndex& net);
    QList<QGraphicsItem*> layerItems(const ModelItem* layer) const;

    std::unique_ptr<tolvane::routing::Router> m_router;
    bool m_routingEnabled = false;
    // Items were inserted since the scene rect last took the drawing in.
    bool m_inserted = false;
    // Known until the selection changes.
    mutable int m_selectedCount = -1;
    bool m_onlySelectedCheckPending = false;
    // The item that was the only one selected when last looked at.
    tolvane::sdf::model::ModelIndex m_onlySelected;
    std::shared_ptr<tolvane::sdf::model::Model> m_controller;
    QHash<tolvane::sdf::model::ModelIndex, ModelItem*> m_items;
    std::unique_ptr<NetItem> m_netDrawer;
    std::unique_ptr<ModelItem> m_root;
    ModelItem* m_unitLayer = nullptr;
    ModelItem* m_lineLayer = nullptr;
    ModelItem* m_textLayer = nullptr;
    QPointF m_pressPos;
    bool m_rubberBandActive = false;
    QGraphicsRectItem m_rubberBand;
    QGraphicsRectItem m_magnifierRect;
    QList<ModelItem*> m_dragItems;
    QPointF m_clickPos;
    const qint32 m_libraryHandle;
};

// Gives the item the schematic's drop shadow, or takes it away.
void applyShadow(QGraphicsItem* item, bool on);

} // namespace tolvane::sdf::schematic
