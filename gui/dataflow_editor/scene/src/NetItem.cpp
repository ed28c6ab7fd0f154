/*
 * Draws a new net between two connectors with the mouse. begin() puts a rubber line into the scene
 * and installs this object as the scene's event filter, so mouse and key events reach
 * eventFilter() before the scene. A press or release over a second connector goes through
 * connectAt(), which adds the net or reports why it is refused. Both outcomes, like Escape, end in
 * cancel(), which restores what begin() switched off.
 */
#include "tolvane/sdf/schematic/NetItem.h"

#include "orvoutil/Log.h"
#include "tolvane/Actions.h"
#include "tolvane/Helpers.h"
#include "tolvane/project/Project.h"
#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/schematic/ConnectorItem.h"
#include "tolvane/sdf/schematic/GraphicsLineItem.h"
#include "tolvane/sdf/schematic/Model.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPen>
#include <QToolTip>

namespace tolvane::sdf::schematic {

namespace roles = tolvane::sdf::model;

NetItem::NetItem(Model* scene) : m_scene(scene), m_gridSize(scene->gridSize()) {}

NetItem::~NetItem() {
    if (m_drawing)
        cancel();
}

// Returns without a message, and with m_drawing still false, when the start is an occupied input
// or the project is in debugging mode.
void NetItem::begin(const tolvane::sdf::model::ModelIndex& connector) {
    // An input takes one net only.
    if (m_scene->data(connector, roles::Direction).toInt() == 0 &&
        m_scene->data(connector, roles::LineCount).toInt() >= 1)
        return;
    tolvane::project::Project& project = *m_scene->model()->project();
    if (project.getMode() == tolvane::project::Project::DebuggingMode)
        return;
    // Undo and redo stay off until cancel() turns them on again, so each way out of drawing has to
    // pass through it.
    project.setUndoRedoEnabled(false);
    m_scene->installEventFilter(this);
    m_start = connector;
    const QPointF start = m_scene->data(connector, roles::Position).toPointF();
    m_rubberLine = new GraphicsLineItem(10.0);
    m_scene->addItem(m_rubberLine);
    m_rubberLine->setPen(QPen(Qt::black));
    // The line starts with no length. Its first point stays on the connector, and mouse moves
    // replace the second one only.
    m_rubberLine->setLine(QLineF(start, start));
    m_rubberLine->setZValue(10);
    Actions& actions = Actions::singleton();
    actions.magnifier.setEnabled(false);
    actions.disableMagnifier.setEnabled(false);
    m_drawing = true;
}

void NetItem::cancel() {
    // The connector that took the press beginning the net holds the mouse
    // until a release reaches the scene, and this filter takes the releases:
    // left holding it, it would take the next press wherever that falls.
    if (QGraphicsItem* grabber = m_scene->mouseGrabberItem())
        grabber->ungrabMouse();
    m_drawing = false;
    delete m_rubberLine;
    m_rubberLine = nullptr;
    m_scene->update();
    m_scene->removeEventFilter(this);
    m_scene->model()->project()->setUndoRedoEnabled(true);
    Actions& actions = Actions::singleton();
    actions.magnifier.setEnabled(true);
    actions.disableMagnifier.setEnabled(true);
}

// The scene lists the items under a point from the topmost down, so the first connector found is
// the one the user sees. The rubber line and the blocks are passed over by the cast.
ConnectorItem* NetItem::connectorAt(const QPointF& point) const {
    for (QGraphicsItem* item : m_scene->items(point))
        if (auto* connector = dynamic_cast<ConnectorItem*>(item))
            return connector;
    return nullptr;
}

// An empty string means that the net may be drawn. Once both direction checks have passed, exactly
// one end is an input, and that end is tested for a net it already has.
QString NetItem::refusal(const tolvane::sdf::model::ModelIndex& end) const {
    const bool startIsInput = m_scene->data(m_start, roles::Direction).toInt() == 0;
    const bool endIsInput = m_scene->data(end, roles::Direction).toInt() == 0;
    if (startIsInput && endIsInput)
        return tr("An input cannot be connected to another input: draw the net from an output.");
    if (!startIsInput && !endIsInput)
        return tr("An output cannot be connected to another output: draw the net to an input.");
    const tolvane::sdf::model::ModelIndex& input = endIsInput ? end : m_start;
    if (m_scene->data(input, roles::LineCount).toInt() >= 1)
        return tr("The input \"%1\" already has a net: an input takes one net only.")
            .arg(m_scene->data(input, roles::Name).toString());
    return {};
}

// Tells whether a connector was hit, not whether a net was made: a refused end also gives true and
// ends the drawing. Over empty space the result is false and the drawing goes on.
bool NetItem::connectAt(const QGraphicsSceneMouseEvent& event) {
    ConnectorItem* end = connectorAt(event.scenePos());
    if (!end)
        return false;
    // A click on the start connector is the first of two clicks.
    if (end->index() == m_start)
        return true;
    const QString reason = refusal(end->index());
    if (reason.isEmpty()) {
        m_scene->addNet(m_start, end->index());
    } else {
        QToolTip::showText(event.screenPos(), reason, event.widget());
        orvoutil::Log::singleton() << orvoutil::Log::Warning << reason.toStdString() << '\n';
    }
    cancel();
    return true;
}

bool NetItem::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            cancel();
        return true;
    case QEvent::GraphicsSceneMouseMove: {
        const QPointF point = static_cast<QGraphicsSceneMouseEvent*>(event)->scenePos();
        // The line's end snaps to the grid, while the search for a connector below uses the exact
        // pointer position.
        m_rubberLine->setLine(QLineF(m_rubberLine->line().p1(), tolvane::snapToGrid(point, m_gridSize)));
        m_scene->update();
        if (ConnectorItem* end = connectorAt(point); end && !refusal(end->index()).isEmpty())
            end->refuse();
        return false;
    }
    case QEvent::GraphicsSceneMousePress:
    case QEvent::GraphicsSceneMouseDoubleClick: {
        const auto* mouse = static_cast<QGraphicsSceneMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            connectAt(*mouse);
        // Presses stay away from the scene even over empty space, so no block is selected or
        // dragged while a net is drawn.
        return true;
    }
    case QEvent::GraphicsSceneMouseRelease: {
        // Letting go over a connector after dragging from the start connects as a click does.
        const auto* mouse = static_cast<QGraphicsSceneMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return connectorAt(mouse->scenePos()) != nullptr;
        // With two clicks, the first release falls on the start connector: it is swallowed and
        // drawing goes on until the second press. A release over empty space passes on to the
        // scene.
        return connectAt(*mouse);
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace tolvane::sdf::schematic
