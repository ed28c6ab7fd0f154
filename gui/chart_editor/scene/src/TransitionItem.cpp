/*
 * Draws a transition as a vertical line with a short bar across it and an editor for the condition
 * beside it. The condition and its validity come in through setData and go on to the editor. The
 * line depends on the kinds and cells of the neighbours, so updateGeometry works it out again at
 * each Relayout, and paint only draws the stored result.
 */
#include "tolvane/sfc/schematic/TransitionItem.h"

#include "tolvane/sfc/schematic/BranchItems.h"
#include "tolvane/sfc/schematic/ItemEditors.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tolvane::sfc::schematic {

TransitionItem::TransitionItem(Model& scene, ModelIndex index)
    : ModelItem(scene, index, QRectF(35, 0, 10, cellHeight)),
      m_editor(new TransitionItemEditor(scene, *this)) {
    m_editor->setPos(50, 13);
    m_editor->setMaximumWidth(editorWidth);
    // The first values take the same path as later changes. Neither role places the item or sets
    // its line; that waits for updateGeometry.
    setData(data(DataRole::Condition), DataRole::Condition);
    setData(data(DataRole::ConditionValid), DataRole::ConditionValid);
}

// Qt deletes child items with their parent, so only an editor without this parent needs deleting
// by hand.
TransitionItem::~TransitionItem() {
    // While it edits, the condition stands detached in the scene.
    if (m_editor->parentItem() != this)
        delete m_editor;
}

void TransitionItem::setData(const QVariant& value, DataRole role) {
    switch (role) {
    case DataRole::Condition:
        m_editor->resetText(value.toString());
        setToolTip(value.toString());
        m_editor->setToolTip(value.toString());
        break;
    case DataRole::ConditionValid:
        m_editor->setDefaultTextColor(value.toBool() ? Qt::black : Qt::red);
        break;
    case DataRole::Relayout:
        updateGeometry();
        break;
    default:
        break;
    }
    ModelItem::setData(value, role);
}

void TransitionItem::updateGeometry() {
    const ModelIndex previous = firstNeighbour(DataRole::Predecessors);
    if (!previous.isValid())
        return;
    // Has to come before m_rectangle changes, since boundingRect is computed from it.
    prepareGeometryChange();
    const ItemKind previousKind = kindOf(previous);
    const int ownColumn = column();
    const int previousColumn = columnOf(previous);
    // The plain case fills the cell from top to bottom; the branches below move only the end that
    // meets a branch line.
    m_line = QLineF(lineX, 0, lineX, cellHeight);
    const ModelIndex next = firstNeighbour(DataRole::Successors);
    if (next.isValid()) {
        // Meet the double line of a parallel close above, the line of an
        // alternative open above, or the line of an alternative close below.
        if (previousKind == ItemKind::ParallelBranchClose && ownColumn == previousColumn)
            m_line.setP1({lineX, ParallelBranchCloseItem::upperLineY});
        // A transition in the split's own column keeps its start at the cell's top. In another
        // column it starts at the split's line, whose height depends on what precedes the split:
        // 12 after a step, 7 after a parallel close, where it stands on the double line.
        if (previousKind == ItemKind::AlternativeBranchOpen && ownColumn != previousColumn) {
            const ItemKind beforeSplit = kindOf(firstNeighbour(previous, DataRole::Predecessors));
            m_line.setP1({lineX, AlternativeBranchOpenItem::lineYAfter(beforeSplit)});
        }
        if (kindOf(next) == ItemKind::AlternativeBranchClose) {
            const int rowsDown = rowOf(next) - row();
            const ItemKind afterJoin = kindOf(firstNeighbour(next, DataRole::Successors));
            // In the join's column the line runs through the join's whole row; elsewhere it stops
            // at the join's line. With the join one row down and a step after it, that gives 2 *
            // 40 = 80 or 40 + 28 = 68.
            m_line.setP2(
                {lineX, ownColumn == columnOf(next)
                            ? (rowsDown + 1) * cellHeight
                            : rowsDown * cellHeight + AlternativeBranchCloseItem::lineYBefore(afterJoin)});
        }
    }
    // The top stays at 0 even where the line starts lower, so the line's end is also the height
    // needed.
    m_rectangle.setHeight(m_line.y2());
    update();
}

QPainterPath TransitionItem::shape() const {
    QPainterPath path;
    // Only this small area around the bar takes clicks and gets the selection outline, however
    // long the line is.
    path.addRect(33, 18, 15, 5);
    return path;
}

void TransitionItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
    QPen pen = painter->pen();
    pen.setColor(Qt::black);
    painter->setPen(pen);
    painter->drawLine(m_line);
    painter->drawLine(QLineF(35, 20, 45, 20));
    ModelItem::paint(painter, option, widget);
}

void TransitionItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    // One click edits the condition.
    if (event->button() == Qt::LeftButton)
        m_editor->setFocus(Qt::OtherFocusReason);
    ModelItem::mousePressEvent(event);
}

} // namespace tolvane::sfc::schematic
