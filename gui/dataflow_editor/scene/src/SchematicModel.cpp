#include "orvogen/sdf/Model.h"
#include "tolvane/Actions.h"
#include "tolvane/Helpers.h"
#include "tolvane/componentlibrary/DragActorDescriptor.h"
#include "tolvane/project/Project.h"
#include "tolvane/routing/Router.h"
#include "tolvane/sdf/model/DataflowServices.h"
#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/schematic/ActorItem.h"
#include "tolvane/sdf/schematic/GraphicsLineItem.h"
#include "tolvane/sdf/schematic/LineItem.h"
#include "tolvane/sdf/schematic/Model.h"
#include "tolvane/sdf/schematic/ModelItem.h"
#include "tolvane/sdf/schematic/NetItem.h"
#include "tolvane/sdf/schematic/TextItem.h"
#include "tolvane/sdf/schematic/ValueItem.h"

#include <QAction>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QScreen>
#include <QTextCursor>
#include <QUndoStack>
#include <algorithm>

namespace tolvane::sdf::schematic {

using tolvane::sdf::model::DataRole;
using tolvane::sdf::model::ModelIndex;
namespace roles = tolvane::sdf::model;

void applyShadow(QGraphicsItem* item, bool on) {
    if (!on) {
        item->setGraphicsEffect(nullptr);
        return;
    }
    auto* shadow = new QGraphicsDropShadowEffect;
    shadow->setOffset(2, 3);
    shadow->setBlurRadius(3);
    shadow->setColor(QColor(127, 127, 127));
    item->setGraphicsEffect(shadow);
}

std::shared_ptr<Model> Model::create(const std::shared_ptr<tolvane::sdf::model::Model>& controller) {
    return std::shared_ptr<Model>(new Model(controller));
}

Model::Model(const std::shared_ptr<tolvane::sdf::model::Model>& controller)
    : m_router(std::make_unique<tolvane::routing::Router>()), m_controller(controller),
      m_libraryHandle(tolvane::componentlibrary::newControllerHandle()) {
    m_netDrawer = std::make_unique<NetItem>(this);
    // Room to draw far beyond what the subprogram holds yet.
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    setSceneRect(-2.0 * desktop.width(), -2.0 * desktop.height(), 4.0 * desktop.width(),
                 4.0 * desktop.height());
    connect(m_controller.get(), &tolvane::sdf::model::Model::dataChanged, this, &Model::on_dataChanged);
    connect(this, &QGraphicsScene::selectionChanged, this, &Model::on_selectionChanged);
    connect(&Actions::singleton().showShadow, &QAction::triggered, this, &Model::on_showShadow_triggered);
    // Undoing or redoing a move runs outside the controller's macros: the
    // lines are routed again once the stack has settled.
    if (tolvane::project::Project* project = m_controller->project())
        connect(project->undoStack(), &QUndoStack::indexChanged, this, [this] {
            if (m_controller->macroDepth() != 0)
                return;
            widenAfterInsertions();
            if (m_routingEnabled)
                m_router->processTransaction();
        });
    populate();
}

Model::~Model() {
    m_netDrawer.reset();
    // The two rectangles are members: the scene must not delete them.
    for (QGraphicsRectItem* rect : {&m_rubberBand, &m_magnifierRect})
        if (rect->scene() == this)
            removeItem(rect);
    // Every item removes its shapes and connectors from the router while it dies.
    m_root.reset();
    m_router.reset();
}

void Model::populate() {
    m_root = std::make_unique<ModelItem>(this, nullptr, ModelIndex());
    m_unitLayer = new ModelItem(this, m_root.get(), ModelIndex());
    m_lineLayer = new ModelItem(this, m_root.get(), ModelIndex());
    m_textLayer = new ModelItem(this, m_root.get(), ModelIndex());

    // In the order the items were made, so that a subprogram is drawn and
    // routed the same way every time it is opened.
    auto indexes = data(ModelIndex(), roles::ItemIndices).value<tolvane::sdf::model::ModelIndexList>();
    std::sort(indexes.begin(), indexes.end());
    for (const ModelIndex& index : indexes) {
        switch (data(index, roles::Type).toInt()) {
        case roles::BlockItem: {
            auto* block = new ActorItem(this, m_unitLayer, index);
            addItem(block);
            block->updateData(data(index, roles::Position), roles::Position);
            break;
        }
        case roles::LineItemType:
            if (m_controller->modelItem(data(index, roles::LineNet).value<ModelIndex>()))
                addLineItem(index);
            break;
        case roles::TextItemType:
            addTextItem(index, false);
            break;
        default:
            break;
        }
    }
    const QPen dashed(QBrush(Qt::black), 0, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
    m_rubberBand.setBrush(QColor(63, 63, 255, 47));
    m_rubberBand.setPen(dashed);
    m_magnifierRect.setBrush(QColor(255, 63, 63, 47));
    m_magnifierRect.setPen(dashed);
    if (m_controller->valueDisplay() == tolvane::sdf::model::Model::ShowData)
        setShowData(true);
    else if (m_controller->valueDisplay() == tolvane::sdf::model::Model::ShowToolTips)
        setShowToolTips(true);
    widenSceneRect();
    m_inserted = false;
    setFocusItem(nullptr, Qt::OtherFocusReason);
    m_routingEnabled = true;
    m_router->processTransaction();
}

QVariant Model::data(const ModelIndex& index, DataRole role) const {
    return m_controller->data(index, role);
}

void Model::setData(const ModelIndex& index, const QVariant& value, DataRole role) {
    m_controller->setData(index, value, role);
}

void Model::registerItem(const ModelIndex& index, ModelItem* item) {
    m_items.insert(index, item);
}

void Model::unregisterItem(const ModelIndex& index) {
    m_items.remove(index);
}

double Model::gridSize() const {
    return data(ModelIndex(), roles::GridSize).toDouble();
}

bool Model::showData() const {
    return m_controller->showData();
}

bool Model::showToolTips() const {
    return m_controller->showToolTips();
}

void Model::requestDialog(const ModelIndex& block) {
    setData(block, QVariant(true), roles::DialogVisible);
}

QList<QGraphicsItem*> Model::layerItems(const ModelItem* layer) const {
    QList<QGraphicsItem*> graphics;
    for (ModelItem* node : layer->children())
        if (auto* item = dynamic_cast<QGraphicsItem*>(node))
            graphics.append(item);
    return graphics;
}

QRectF Model::itemsRect() const {
    QRectF extent;
    for (const ModelItem* layer : {m_unitLayer, m_textLayer})
        for (const QGraphicsItem* item : layerItems(layer)) {
            const QRectF rect = item->sceneBoundingRect();
            if (extent.width() <= 0 || extent.height() <= 0)
                extent = rect;
            else
                extent = extent.united(rect);
        }
    return extent;
}

// Every item on the scene is a block, a block's value box, a line or a
// text, but for the drawing of a net and the two rectangles.
QRectF Model::drawingRect() const {
    QRectF extent;
    const auto takeIn = [&extent](const QGraphicsItem& item) {
        extent |= item.sceneBoundingRect();
        extent |= item.mapRectToScene(item.childrenBoundingRect());
    };
    for (const ModelItem* layer : {m_unitLayer, m_lineLayer, m_textLayer})
        for (const QGraphicsItem* item : layerItems(layer))
            takeIn(*item);
    for (const QGraphicsItem* item : layerItems(m_unitLayer))
        for (const ValueItem* value : static_cast<const ActorItem*>(item)->valueItems())
            takeIn(*value);
    if (const QGraphicsItem* line = m_netDrawer->rubberLine())
        takeIn(*line);
    for (const QGraphicsRectItem* rect : {&m_rubberBand, &m_magnifierRect})
        if (rect->scene() == this)
            takeIn(*rect);
    return extent;
}

void Model::widenSceneRect() {
    setSceneRect(sceneRect().united(drawingRect()));
}

// The scene rect takes in what was inserted once the edit or undo step that
// inserted it is done: measuring the drawing after every one of a thousand
// inserted items took minutes.
void Model::widenAfterInsertions() {
    if (!m_inserted)
        return;
    m_inserted = false;
    widenSceneRect();
}

bool Model::insideEditStep() const {
    return m_controller->macroDepth() != 0 || m_controller->sdfModel()->updatePending();
}

// An insertion or removal outside the controller's macros is routed at once,
// unless the undo stack is undoing or redoing a macro: that keeps the
// subprogram's update open, and the whole step is routed when the stack's
// index changes.
void Model::routeAfterChange() {
    if (m_routingEnabled && !insideEditStep())
        m_router->processTransaction();
}

void Model::on_dataChanged(ModelIndex index, DataRole role) {
    switch (role) {
    case roles::ItemInserted:
        switch (data(index, roles::Type).toInt()) {
        case roles::BlockItem:
            addActorItem(index);
            break;
        case roles::LineItemType:
            addLineItem(index);
            break;
        case roles::TextItemType:
            addTextItem(index, true);
            break;
        default:
            break;
        }
        if (!insideEditStep())
            widenAfterInsertions();
        routeAfterChange();
        break;
    case roles::ItemRemoved: {
        // Blocks, lines and texts go; a connector lives and dies with its block.
        ModelItem* node = item(index);
        if (node && (node->parentNode() == m_unitLayer || node->parentNode() == m_lineLayer ||
                     node->parentNode() == m_textLayer))
            delete node;
        routeAfterChange();
        break;
    }
    case roles::EditFinished:
        widenAfterInsertions();
        if (m_routingEnabled)
            m_router->processTransaction();
        break;
    default:
        if (ModelItem* node = item(index))
            node->updateData(data(index, role), role);
        break;
    }
    update();
}

void Model::addActorItem(const ModelIndex& index) {
    clearSelection();
    auto* block = new ActorItem(this, m_unitLayer, index);
    block->setSelected(true);
    addItem(block);
    block->updateData(data(index, roles::Position), roles::Position);
    m_inserted = true;
}

void Model::addLineItem(const ModelIndex& index) {
    clearSelection();
    auto* line = new LineItem(this, m_lineLayer, index);
    addItem(line);
    line->updateData(data(index, roles::LineGeometry), roles::LineGeometry);
    m_inserted = true;
}

void Model::addTextItem(const ModelIndex& index, bool focus) {
    auto* text = new TextItem(this, m_textLayer, index, data(index, roles::Text).toString());
    addItem(text);
    text->updateData(data(index, roles::Position), roles::Position);
    if (focus) {
        // Typing replaces the new text at once.
        text->setFocus(Qt::OtherFocusReason);
        QTextCursor cursor = text->textCursor();
        cursor.select(QTextCursor::Document);
        text->setTextCursor(cursor);
    }
    m_inserted = true;
}

int Model::selectedCount() const {
    if (m_selectedCount < 0)
        m_selectedCount = static_cast<int>(selectedItems().size());
    return m_selectedCount;
}

// Each change of the selection only forgets the count: selecting or removing
// a thousand items one by one is a thousand changes, and a walk over the
// selection at each made them take seconds. What depends on the other items'
// selection is drawn anew once the changes are done.
void Model::on_selectionChanged() {
    m_selectedCount = -1;
    if (m_onlySelectedCheckPending)
        return;
    m_onlySelectedCheckPending = true;
    QMetaObject::invokeMethod(this, &Model::redrawOnlySelected, Qt::QueuedConnection);
}

// A block with a resizable widget shows its handles only while it is the only
// item selected.
void Model::redrawOnlySelected() {
    m_onlySelectedCheckPending = false;
    const QList<QGraphicsItem*> selected = selectedItems();
    const auto* node = selected.size() == 1 ? dynamic_cast<const ModelItem*>(selected.first()) : nullptr;
    const ModelIndex only = node ? node->index() : ModelIndex();
    if (only == m_onlySelected)
        return;
    for (const ModelIndex& index : {m_onlySelected, only})
        if (auto* graphicsItem = dynamic_cast<QGraphicsItem*>(item(index)))
            graphicsItem->update();
    m_onlySelected = only;
}

void Model::selectAll() {
    clearSelection();
    for (ModelItem* node : std::as_const(m_items))
        if (auto* item = dynamic_cast<QGraphicsItem*>(node))
            item->setSelected(true);
}

void Model::showValues() {
    const bool visible = m_controller->valueDisplay() != tolvane::sdf::model::Model::NoValues;
    for (QGraphicsItem* item : layerItems(m_unitLayer)) {
        auto* block = static_cast<ActorItem*>(item);
        block->setValuesVisible(visible);
        block->updateObstacle();
    }
    // The lines make way for the boxes that came, and take the room of those
    // that went.
    if (m_routingEnabled)
        m_router->processTransaction();
}

void Model::setShowData(bool enable) {
    if (enable && m_controller->showToolTips())
        for (QGraphicsItem* item : layerItems(m_unitLayer))
            static_cast<ActorItem*>(item)->setValuesVisible(false);
    m_controller->setShowData(enable);
    showValues();
}

void Model::setShowToolTips(bool enable) {
    if (enable && m_controller->showData())
        for (QGraphicsItem* item : layerItems(m_unitLayer))
            static_cast<ActorItem*>(item)->setValuesVisible(false);
    m_controller->setShowToolTips(enable);
    showValues();
}

void Model::showDynamicHelp() {
    QList<ActorItem*> blocks;
    for (QGraphicsItem* item : selectedItems())
        if (auto* block = dynamic_cast<ActorItem*>(item))
            blocks.append(block);
    if (blocks.size() != 1)
        return;
    if (QAction* help = tolvane::sdf::model::DataflowServices::get().helpAction(
            blocks.first()->modelData(roles::HelpKey).toString()))
        help->trigger();
}

void Model::on_showShadow_triggered(bool checked) {
    for (const ModelItem* layer : {m_unitLayer, m_lineLayer})
        for (QGraphicsItem* item : layerItems(layer))
            applyShadow(item, checked);
}

void Model::beginDrag() {
    m_dragItems.clear();
    for (QGraphicsItem* item : selectedItems()) {
        auto* node = dynamic_cast<ModelItem*>(item);
        if (!node)
            continue;
        const int type = node->modelData(roles::Type).toInt();
        if (type == roles::BlockItem || type == roles::TextItemType) {
            m_dragItems.append(node);
            node->beginMove();
        }
    }
}

void Model::dragBy(const QPointF& delta) {
    const double grid = gridSize();
    if (grid > std::abs(delta.x()) && grid > std::abs(delta.y()))
        return;
    const QPointF step = tolvane::snapToGrid(delta, grid);
    for (ModelItem* node : std::as_const(m_dragItems))
        node->moveBy(step);
}

void Model::endDrag() {
    for (ModelItem* node : std::as_const(m_dragItems))
        node->endMove();
    m_dragItems.clear();
}

bool Model::beginTemporaryActor(const tolvane::componentlibrary::DragActorDescriptor& descriptor,
                                const QPointF& position) {
    if (descriptor.controller != m_libraryHandle)
        return false;
    m_routingEnabled = false;
    const bool made = m_controller->createTemporaryActor(
        util::UniqueId<orvogen::sdf::ActorType>(static_cast<std::uint32_t>(descriptor.actorTypeId)),
        util::UniqueId<orvogen::sdf::ActorVariantDescriptor>(
            static_cast<std::uint32_t>(descriptor.actorVariantId)),
        position);
    // A refused drag ends here: neither a cancel nor a drop follows.
    if (!made)
        m_routingEnabled = true;
    return made;
}

void Model::moveTemporaryActor(const QPointF& position) {
    m_controller->moveTemporaryActor(position);
}

void Model::cancelTemporaryActor() {
    m_controller->removeTemporaryActor();
    m_routingEnabled = true;
}

bool Model::dropTemporaryActor(const QPointF& position) {
    m_controller->commitTemporaryActor(position);
    m_routingEnabled = true;
    return m_router->processTransaction();
}

} // namespace tolvane::sdf::schematic
