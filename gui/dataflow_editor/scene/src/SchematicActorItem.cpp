/*
 * Shows one block of the schematic and turns mouse gestures on it into model changes.
 * createChildren() builds the name, the optional widget and the connectors with their value boxes;
 * updateLayout() then computes m_geometry, from which painting, hit tests and text places are
 * taken. Hovering chooses m_handleMode, a press records the starting state, moves change the scene
 * only, and the release hands the result to the schematic. Changes in the model come back through
 * updateData(). Attached lines follow moveBy() only after beginMove() has collected them.
 */
#include "tolvane/Actions.h"
#include "tolvane/Helpers.h"
#include "tolvane/sdf/model/ActorItem.h"
#include "tolvane/sdf/model/DataflowServices.h"
#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/model/actions/SetData.h"
#include "tolvane/sdf/schematic/ActorItem.h"
#include "tolvane/sdf/schematic/ConnectorItem.h"
#include "tolvane/sdf/schematic/LineItem.h"
#include "tolvane/sdf/schematic/Model.h"
#include "tolvane/sdf/schematic/NameItem.h"
#include "tolvane/sdf/schematic/ValueItem.h"
#include "tolvane/sdf/schematic/WidgetProxy.h"

#include <QCursor>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPainter>
#include <QWidget>

namespace tolvane::sdf::schematic {

using tolvane::sdf::model::DataRole;
using tolvane::sdf::model::ModelIndex;
namespace roles = tolvane::sdf::model;

namespace {

const QColor blockFill(198, 214, 239);
const QColor blockLine(107, 133, 220);
const QColor selectedBlockFill(253, 216, 137);
const QColor selectedBlockLine(229, 151, 0);
// The body of a block that has neither widget nor picture.
constexpr int emptyBodySize = 25;

} // namespace

// The connector node has no valid index: it only groups the connectors in the item tree, while
// their graphics parent is the block itself.
ActorItem::ActorItem(Model* schematic, ModelItem* parent, const ModelIndex& index)
    : ModelItem(schematic, parent, index), m_connectorNode(new ModelItem(schematic, this, ModelIndex())) {
    applyShadow(this, Actions::singleton().showShadow.isChecked());
    setCursor(Qt::ArrowCursor);
    createChildren();
    setZValue(0);
}

ActorItem::~ActorItem() {
    if (m_shape)
        schematic()->router().removeShape(*m_shape);
    if (m_widget) {
        // The proxy has to let go of the widget before the widget is deleted, or it would still
        // hold it.
        m_proxy->setWidget(nullptr);
        delete m_widget;
    }
    // The scene finds a leaving top-level item by a walk over all of them,
    // unless it leaves from the end of their list: the block, added after its
    // value boxes, leaves first, then the boxes, the last added first. A
    // drawing of ten thousand blocks took seconds to close. Off the scene,
    // the widget's proxy no longer makes itself a top-level item as it dies.
    if (QGraphicsScene* shown = scene())
        shown->removeItem(this);
    delete m_proxy;
    for (auto value = m_valuesAsAdded.crbegin(); value != m_valuesAsAdded.crend(); ++value)
        delete *value;
}

// Runs once, from the constructor, before the block is in a scene. The name comes first because
// later steps place it, and the layout comes last because it needs the widget and all connectors.
void ActorItem::createChildren() {
    m_pixmap = modelData(roles::Icon).value<QPixmap>();

    m_nameItem = new NameItem(schematic(), this);
    if (!modelData(roles::RenameAllowed).toBool())
        m_nameItem->setTextInteractionFlags(m_nameItem->textInteractionFlags() & ~Qt::TextEditorInteraction);
    m_nameItem->setVisible(modelData(roles::NameVisible).toBool());

    const auto controllerItem =
        std::dynamic_pointer_cast<tolvane::sdf::model::ActorItem>(schematic()->model()->modelItem(index()));
    // The widget stays null if the model item is of another type or supplies no QWidget. The block
    // then shows its picture, or an empty body.
    m_widget = controllerItem ? qobject_cast<QWidget*>(controllerItem->widget("schematic", true)) : nullptr;
    if (m_widget) {
        m_proxy = new WidgetProxy(this);
        m_proxy->setEmbeddedWidget(m_widget);
        QSize size = modelData(roles::Size).toSize();
        // An empty QVariant converts to QSize(-1, -1), so a block without a size of its own takes
        // the widget's size hint.
        if (size.width() < 0 || size.height() < 0)
            size = m_widget->sizeHint();
        m_proxy->resizeWidget(size);
        const QSizePolicy policy = m_widget->sizePolicy();
        // Only a Fixed policy rules out resizing in its direction. An Expanding by Fixed widget
        // gets ResizableWidth alone, and so just the left and right handles.
        m_resizeFlags = (policy.horizontalPolicy() != QSizePolicy::Fixed ? ResizableWidth : 0) |
                        (policy.verticalPolicy() != QSizePolicy::Fixed ? ResizableHeight : 0);
    }

    for (const ModelIndex& connectorIndex :
         modelData(roles::Connectors).value<tolvane::sdf::model::ModelIndexList>()) {
        auto* connector = new ConnectorItem(schematic(), m_connectorNode, this, connectorIndex);
        addConnector(connector,
                     connector->showsValue() ? new ValueItem(schematic(), index(), connectorIndex) : nullptr);
    }

    setAcceptHoverEvents(true);
    setFlag(ItemIsSelectable);
    // The label is made by the same path that handles later changes of the device name. An empty
    // name leaves the block without a label.
    updateData(modelData(roles::DeviceName), roles::DeviceName);
    setToolTip(modelData(roles::ToolTip).toString());
    updateLayout();
}

// Sorts a connector and its value box into the lists of its side. Sides 2, 4 and 8 are outputs,
// top and bottom; any other number counts as an input. The value may be null for a connector that
// shows none.
void ActorItem::addConnector(ConnectorItem* connector, ValueItem* value) {
    QList<ConnectorItem*>* connectors = &m_inputs;
    QList<ValueItem*>* values = &m_inputValues;
    switch (connector->side()) {
    case 2:
        connectors = &m_outputs;
        values = &m_outputValues;
        break;
    case 4:
        connectors = &m_tops;
        values = &m_topValues;
        break;
    case 8:
        connectors = &m_bottoms;
        values = &m_bottomValues;
        break;
    default:
        break;
    }
    connectors->append(connector);
    connector->setValueItem(value);
    connector->setParentItem(this);
    if (value) {
        values->append(value);
        // The lists by side lose the order in which boxes were added across sides, and the
        // destructor needs that order.
        m_valuesAsAdded.append(value);
        // The box enters the scene beside the block, not as its child. It therefore neither moves
        // nor dies with the block by itself: placeValues() and the destructor see to that.
        schematic()->addItem(value);
    }
}

QList<ValueItem*> ActorItem::valueItems() const {
    return m_inputValues + m_outputValues + m_topValues + m_bottomValues;
}

void ActorItem::setValuesVisible(bool visible) {
    for (ValueItem* value : valueItems())
        value->setShown(visible);
}

void ActorItem::placeValues(const QPointF& blockScenePos) {
    for (ValueItem* value : valueItems())
        value->setBlockPos(blockScenePos);
}

// The bounds grown by the texts and a gap of 2 each. With a bottom at 40 and a name 20 high, the
// result ends at 62. The name counts even while it is hidden.
QRectF ActorItem::fullRect() const {
    QRectF rect = m_geometry.bounds;
    if (m_nameItem)
        rect.setBottom(rect.bottom() + m_nameItem->boundingRect().height() + 2);
    if (m_labelItem)
        rect.setTop(rect.top() - m_labelItem->boundingRect().height() - 2);
    return rect;
}

bool ActorItem::hasFocusedWidget() const {
    return m_proxy && m_widget && m_widget->hasFocus();
}

QSizeF ActorItem::bodySize() const {
    if (m_widget)
        return m_proxy->size();
    if (m_pixmap.isNull())
        return QSizeF(emptyBodySize, emptyBodySize);
    return m_pixmap.size();
}

// Recomputes the geometry and then everything that depends on it. The order matters: connectors
// and value boxes get their places before the obstacle is measured and before positions are
// published.
void ActorItem::updateLayout() {
    const double grid = schematic()->gridSize();
    // The scene has to be told before the bounds change, or its index would keep the old area.
    prepareGeometryChange();
    const QSizeF body = bodySize();
    if (m_widget)
        m_proxy->setPos(-qRound(body.width() / 2), -qRound(body.height() / 2));

    // Hidden connectors take no place. If the second of three inputs is hidden, the layout is
    // asked for two places and the third input gets the second of them.
    QList<ConnectorItem*> visibleInputs;
    QList<ConnectorItem*> visibleOutputs;
    for (auto [connectors, visible] :
         {std::pair{&m_inputs, &visibleInputs}, std::pair{&m_outputs, &visibleOutputs}})
        for (ConnectorItem* connector : std::as_const(*connectors)) {
            const bool displayed = connector->modelData(roles::Displayed).toBool();
            connector->setVisible(displayed);
            if (displayed)
                visible->append(connector);
        }
    const Actions& actions = Actions::singleton();
    setValuesVisible(actions.showData.isChecked() || actions.showToolTips.isChecked());

    m_geometry = layOutBlock(body, static_cast<int>(visibleInputs.size()),
                             static_cast<int>(visibleOutputs.size()), grid);
    for (auto [connectors, places] :
         {std::pair{&visibleInputs, &m_geometry.inputs}, std::pair{&visibleOutputs, &m_geometry.outputs}})
        for (qsizetype j = 0; j < connectors->size(); ++j)
            connectors->at(j)->setPos(places->at(j));
    for (auto [values, count] :
         {std::pair{&m_inputValues, visibleInputs.size()}, std::pair{&m_outputValues, visibleOutputs.size()}})
        for (ValueItem* value : std::as_const(*values))
            value->setSiblingCount(static_cast<int>(count));

    placeTexts();
    updateObstacle();
    // Connectors that moved take their lines along.
    if (scene())
        for (ConnectorItem* connector : m_inputs + m_outputs)
            connector->publishPosition();
    update();
    emit layoutChanged();
}

// Tells the router which area lines have to go round. The bounds shrink by 8 on each side: a block
// at (100, 100) with bounds from (-30, -20) to (30, 20) blocks 78 to 122 across and 88 to 112
// down. Visible value boxes of inputs and outputs then widen the area. Temporary blocks are no
// obstacle.
void ActorItem::updateObstacle() {
    if (modelData(roles::Temporary).toBool())
        return;
    QRectF area = m_geometry.bounds.adjusted(8, 8, -8, -8).translated(pos());
    for (const QList<ValueItem*>* side : {&m_inputValues, &m_outputValues})
        for (const ValueItem* value : *side)
            if (value->isVisible())
                area |= value->sceneBoundingRect();
    const tolvane::routing::Rect outline{area.left(), area.top(), area.right(), area.bottom()};
    // One shape serves for the block's whole life: the first call adds it, later calls move it,
    // and the destructor removes it.
    if (m_shape)
        schematic()->router().moveShape(*m_shape, outline);
    else
        m_shape = schematic()->router().addShape(outline);
}

bool ActorItem::isOnlySelected() const {
    return isSelected() && schematic()->selectedCount() == 1;
}

// With the bottom at 40, the name sits at 32, or at 41 while handles are shown. A label 20 high
// over a top at -40 goes to -51, or to -61. Only height handles lie on the top and bottom edges,
// so only that flag counts.
void ActorItem::placeTexts() {
    const QRectF& bounds = m_geometry.bounds;
    // Shown handles would cover the texts: they step out of the bounds.
    const bool handlesShown = (m_resizeFlags & ResizableHeight) && isSelected();
    if (m_nameItem)
        m_nameItem->setPos(bounds.left() + 4, handlesShown ? bounds.bottom() + 1 : bounds.bottom() - 8);
    if (m_labelItem) {
        const double height = m_labelItem->boundingRect().height();
        m_labelItem->setPos(bounds.left() + 4,
                            handlesShown ? bounds.top() - height - 1 : bounds.top() + 9 - height);
    }
}

void ActorItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const bool selected = isSelected();
    const QColor fill = selected ? selectedBlockFill : blockFill;
    const QColor line = selected ? selectedBlockLine : blockLine;
    if (!m_widget)
        painter->drawPixmap(m_geometry.body.topLeft(), m_pixmap);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    painter->drawRect(m_geometry.topBar);
    painter->drawRect(m_geometry.bottomBar);
    // Handles appear only while this block alone is selected, the same condition under which
    // updateCursor() lets them be grabbed. Corners need both directions to be resizable.
    if (isOnlySelected() && m_resizeFlags) {
        painter->setBrush(Qt::black);
        const auto& handles = m_geometry.handles;
        if (m_resizeFlags & ResizableWidth) {
            painter->drawRect(handles[MiddleLeft]);
            painter->drawRect(handles[MiddleRight]);
            if (m_resizeFlags & ResizableHeight)
                for (Handle corner : {TopLeft, TopRight, BottomLeft, BottomRight})
                    painter->drawRect(handles[corner]);
        }
        if (m_resizeFlags & ResizableHeight) {
            painter->drawRect(handles[TopMiddle]);
            painter->drawRect(handles[BottomMiddle]);
        }
    }
    painter->setPen(line);
    const QRect bar = m_geometry.topBar.toRect();
    // The two grip lines leave one pixel free at each end: a bar at x 0 with a width of 40 gets
    // lines from 1 to 38.
    painter->drawLine(bar.x() + 1, bar.y() + 1, bar.x() + bar.width() - 2, bar.y() + 1);
    painter->drawLine(bar.x() + 1, bar.y() + 3, bar.x() + bar.width() - 2, bar.y() + 3);
}

// Applies a change in the model to the items on the scene. It never writes the same role back,
// only the connector positions that follow from a move or a new layout.
void ActorItem::updateData(const QVariant& value, DataRole role) {
    switch (role) {
    case roles::Name:
        m_nameItem->resetText(value.toString());
        break;
    case roles::NameVisible:
        m_nameItem->setVisible(value.toBool());
        // A name that has just been shown takes the keyboard focus, ready for typing.
        if (value.toBool())
            m_nameItem->setFocus(Qt::OtherFocusReason);
        break;
    case roles::DeviceName: {
        const QString device = value.toString();
        if (device.isEmpty()) {
            delete m_labelItem;
            m_labelItem = nullptr;
        } else {
            if (!m_labelItem)
                m_labelItem = new QGraphicsTextItem(this);
            m_labelItem->setPlainText(device);
        }
        updateLayout();
        break;
    }
    case roles::Position:
        // The block moves first, since publishPosition() and updateObstacle() both work from its
        // current position. The value boxes follow before the obstacle is measured, because it may
        // include them.
        setPos(value.toPointF());
        placeValues(value.toPointF());
        for (ConnectorItem* connector : m_inputs + m_outputs + m_tops + m_bottoms)
            connector->publishPosition();
        updateObstacle();
        break;
    case roles::Size:
        if (m_widget) {
            m_proxy->resizeWidget(value.toSize());
            updateLayout();
        }
        break;
    case roles::Displayed:
        updateLayout();
        break;
    default:
        break;
    }
}

QVariant ActorItem::itemChange(GraphicsItemChange change, const QVariant& value) {
    // This notice comes before the selection changes, so the new state is taken from the value and
    // not from isSelected(). The height of 11 lifts a selected block above the others, which lie
    // at 0.
    if (change == ItemSelectedChange) {
        for (ConnectorItem* connector : m_inputs + m_outputs)
            connector->setHighlighted(value.toBool());
        setZValue(value.toBool() ? 11 : 0);
    } else if (change == ItemSelectedHasChanged) {
        placeTexts();
    }
    return QGraphicsItem::itemChange(change, value);
}

// Decides from the pointer position what a following press will do, and leaves the answer in
// m_handleMode. The top bar is tested first and moves the block whether it is selected or not; the
// resize handles work only on a sole selection.
void ActorItem::updateCursor(const QPointF& point, Qt::KeyboardModifiers modifiers) {
    m_handleMode = NoHandle;
    setCursor(Qt::ArrowCursor);
    if (m_geometry.topBar.contains(point)) {
        // Ctrl keeps the grip bar for selecting.
        if (!(modifiers & Qt::ControlModifier)) {
            setCursor(Qt::OpenHandCursor);
            m_handleMode = MoveHandle;
        }
        return;
    }
    if (!isOnlySelected())
        return;
    struct Hit {
        Handle handle;
        int flags;
        Qt::CursorShape cursor;
    };
    static const Hit hits[] = {
        {MiddleLeft, ResizableWidth, Qt::SizeHorCursor},
        {MiddleRight, ResizableWidth, Qt::SizeHorCursor},
        {TopLeft, ResizableWidth | ResizableHeight, Qt::SizeFDiagCursor},
        {BottomRight, ResizableWidth | ResizableHeight, Qt::SizeFDiagCursor},
        {TopRight, ResizableWidth | ResizableHeight, Qt::SizeBDiagCursor},
        {BottomLeft, ResizableWidth | ResizableHeight, Qt::SizeBDiagCursor},
        {TopMiddle, ResizableHeight, Qt::SizeVerCursor},
        {BottomMiddle, ResizableHeight, Qt::SizeVerCursor},
    };
    for (const Hit& hit : hits)
        if ((m_resizeFlags & hit.flags) == hit.flags && m_geometry.handles[hit.handle].contains(point)) {
            setCursor(hit.cursor);
            // Resize modes are numbered from FirstResizeHandle in the order of Handle; resizeBy()
            // subtracts the same base to find its row.
            m_handleMode = FirstResizeHandle + static_cast<int>(hit.handle);
            return;
        }
}

void ActorItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event) {
    updateCursor(event->pos(), event->modifiers());
}

void ActorItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event) {
    updateCursor(event->pos(), event->modifiers());
}

void ActorItem::hoverLeaveEvent(QGraphicsSceneHoverEvent*) {
    m_handleMode = NoHandle;
    setCursor(Qt::ArrowCursor);
}

void ActorItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event) {
    Actions& actions = Actions::singleton();
    QMenu menu;
    menu.addAction(&actions.cutAction);
    menu.addAction(&actions.copyGlobalAction);
    menu.addAction(&actions.removeAction);
    menu.addSeparator();
    QAction* showName = menu.addAction(tr("Display &name"));
    showName->setCheckable(true);
    showName->setChecked(modelData(roles::NameVisible).toBool());
    connect(showName, &QAction::triggered, this, &ActorItem::on_showNameItem_triggered);
    menu.addSeparator();
    if (QAction* help =
            tolvane::sdf::model::DataflowServices::get().helpAction(modelData(roles::HelpKey).toString()))
        menu.addAction(help);
    if (modelData(roles::HasDialog).toBool()) {
        menu.addSeparator();
        QAction* properties = menu.addAction(QIcon(QStringLiteral(":/tolvane_lib/icons/properties16.png")),
                                             tr("&Properties..."));
        connect(properties, &QAction::triggered, this, &ActorItem::on_propertiesAction_triggered);
    }
    // exec() returns only after the menu has closed, so the menu and its actions can live on the
    // stack.
    menu.exec(event->screenPos());
    event->accept();
}

// Changes the model through an undoable command. The name item itself follows in updateData(), so
// undoing the command takes the same path.
void ActorItem::on_showNameItem_triggered(bool checked) {
    tolvane::sdf::model::Model& controller = *schematic()->model();
    controller.push(new tolvane::sdf::model::actions::SetData(&controller, controller.modelItem(index()),
                                                              checked, roles::NameVisible,
                                                              checked ? tr("Show name") : tr("Hide name")));
}

void ActorItem::on_propertiesAction_triggered() {
    schematic()->requestDialog(index());
}

// Records the state that the moves and the release measure from. Moving works with the press point
// in block coordinates; resizing uses the scene point, the widget size and the block's outline in
// the scene.
void ActorItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    m_trackedLines.clear();
    if (event->button() == Qt::LeftButton && m_handleMode != NoHandle) {
        if (m_handleMode == MoveHandle)
            setCursor(Qt::ClosedHandCursor);
        m_pressPos = event->pos();
        if (m_widget)
            m_pressWidgetSize = m_widget->size();
        m_pressScenePos = event->scenePos();
        m_pressSceneRect = mapRectToScene(m_geometry.bounds);
        schematic()->beginDrag();
        event->accept();
        emit leftMouseButtonToggled(true);
    } else if (event->button() == Qt::RightButton) {
        // The context menu that follows is the block's.
        event->accept();
    }
}

// Works from the whole distance since the press and the size at that time, so steps do not add up
// rounding errors. Dragging the middle left handle by -20 on a widget 100 wide asks for 120, since
// that row counts the width by -1.
void ActorItem::resizeBy(int mode, const QPointF& moved) {
    const int dx = static_cast<int>(moved.x());
    const int dy = static_cast<int>(moved.y());
    // Per handle, how the width and the height follow the pointer, and
    // which edges stay where they were at the press.
    struct Resizing {
        int width;
        int height;
        bool keepLeft;
        bool keepTop;
    };
    // Rows are picked by the handle's number, so their order must match Handle: the top row from
    // left to right, the two middle ones, then the bottom row.
    static const Resizing resizings[] = {
        {-1, -1, false, false}, {0, -1, false, false}, {1, -1, true, false}, {-1, 0, false, false},
        {1, 0, true, false},    {-1, 1, false, true},  {0, 1, false, true},  {1, 1, true, true},
    };
    const Resizing& resizing = resizings[mode - FirstResizeHandle];
    // If the proxy reports no resize, the layout and the position stay as they are.
    if (!m_proxy->resizeWidget(m_pressWidgetSize + QSize(resizing.width * dx, resizing.height * dy)))
        return;
    updateLayout();
    const QRectF now = mapRectToScene(m_geometry.bounds);
    // The body grows around the block's origin, so both opposite edges shift. The offset brings
    // the edge that should stay back to where it was at the press, and moveBy() then snaps the
    // block to the grid.
    const QPointF offset(
        resizing.keepLeft ? m_pressSceneRect.left() - now.left() : m_pressSceneRect.right() - now.right(),
        resizing.keepTop ? m_pressSceneRect.top() - now.top() : m_pressSceneRect.bottom() - now.bottom());
    moveBy(offset);
}

// Uses the block's current position, which changes during a drag. Pressed at (5, 3) on a block at
// (100, 100), a pointer at (125, 103) gives (25, 3), so 20 to the right remain. Once the block has
// moved there, the same pointer leaves nothing.
QPointF ActorItem::pointerPos(const QGraphicsSceneMouseEvent* event) const {
    return event->scenePos() - pos();
}

void ActorItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (m_handleMode == NoHandle) {
        QGraphicsItem::mouseMoveEvent(event);
        return;
    }
    if (m_handleMode == MoveHandle)
        schematic()->dragBy(pointerPos(event) - m_pressPos);
    else if (m_proxy)
        resizeBy(m_handleMode, event->scenePos() - m_pressScenePos);
    event->accept();
}

void ActorItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QGraphicsItem::mouseReleaseEvent(event);
    } else {
        const double grid = schematic()->gridSize();
        // Comparing snapped points keeps a click with a slight tremble from reaching the model as
        // a move.
        const bool moved =
            tolvane::snapToGrid(event->scenePos(), grid) != tolvane::snapToGrid(m_pressScenePos, grid);
        if (m_handleMode != NoHandle && moved && !m_doubleClicked) {
            if (m_handleMode == MoveHandle) {
                QPointF offset = pointerPos(event) - m_pressPos;
                // The drag has already carried the block along, so the offset is only what
                // remains. With a grid of 10, a rest of (4, -3) is dropped and the present
                // position is sent.
                if (std::abs(offset.x()) < grid && std::abs(offset.y()) < grid)
                    offset = QPointF();
                schematic()->moveSelection(index(), pos() + offset);
                schematic()->endDrag();
            } else if (m_widget) {
                // The position goes along with the size, because dragging a left or top handle
                // also moves the block.
                schematic()->resizeActor(index(), m_widget->size(), pos());
                endMove();
            }
        }
        if (m_handleMode != NoHandle)
            event->accept();
        emit leftMouseButtonToggled(false);
    }
    m_doubleClicked = false;
    // The block may have moved or changed size under the pointer, so the handle mode is worked out
    // afresh for the next press.
    updateCursor(event->pos(), event->modifiers());
}

void ActorItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
    schematic()->requestDialog(index());
    // The release that ends the double click still follows. This flag keeps it from committing a
    // move or a resize, and that release clears it.
    m_doubleClicked = true;
    event->accept();
}

// Collects the lines at each connector with the item at their far end, so moveBy() need not look
// them up at every step. The pointers are kept only until endMove() or the next press.
void ActorItem::beginMove() {
    m_trackedLines.clear();
    for (ConnectorItem* connector : m_inputs + m_outputs + m_tops + m_bottoms)
        for (const ModelIndex& lineIndex :
             connector->modelData(roles::Lines).value<tolvane::sdf::model::ModelIndexList>()) {
            auto* line = dynamic_cast<LineItem*>(schematic()->item(lineIndex));
            if (!line)
                continue;
            const ModelIndex start = line->modelData(roles::LineStart).value<ModelIndex>();
            const ModelIndex end = line->modelData(roles::LineEnd).value<ModelIndex>();
            // A line may start or end at this connector; the far end is whichever index is not its
            // own.
            const ModelIndex other = start == connector->index() ? end : start;
            m_trackedLines.append({line, connector, dynamic_cast<QGraphicsItem*>(schematic()->item(other))});
        }
}

void ActorItem::moveBy(const QPointF& delta) {
    const QPointF position = tolvane::snapToGrid(pos() + delta, schematic()->gridSize());
    // The block moves before the lines are drawn. For a line between two of its own connectors,
    // the far end then already reports its new place.
    setPos(position);
    for (const TrackedLine& tracked : std::as_const(m_trackedLines)) {
        if (!tracked.otherEnd)
            continue;
        const QPointF here = position + tracked.connector->pos();
        const QPointF there = tracked.otherEnd->scenePos();
        // Lines run from output to input, so an input connector supplies the second point and an
        // output the first.
        tracked.line->setEnds(tracked.connector->isInput() ? QLineF(there, here) : QLineF(here, there),
                              false);
    }
    placeValues(position);
}

void ActorItem::endMove() {
    m_trackedLines.clear();
}

} // namespace tolvane::sdf::schematic
