/*
 * Draws a jump as a line that bends into an arrowhead, with the editor for its destination at the
 * cell's lower edge. The constructor sends the first text through setData() as later changes are,
 * so the editor and both tooltips agree from the start.
 */
#include "tolvane/sfc/schematic/JumpItem.h"

#include "tolvane/sfc/schematic/ItemEditors.h"

#include <QPainter>
#include <QPolygonF>

namespace tolvane::sfc::schematic {

JumpItem::JumpItem(Model& scene, ModelIndex index)
    : ModelItem(scene, index, QRectF(0, 0, cellWidth, cellHeight)),
      m_editor(new JumpItemEditor(scene, *this)) {
    m_editor->setPos(lineX, cellHeight);
    m_editor->setMaximumWidth(editorWidth);
    setData(data(DataRole::JumpDestination), DataRole::JumpDestination);
}

void JumpItem::setData(const QVariant& value, DataRole role) {
    if (role == DataRole::JumpDestination || role == DataRole::Name) {
        m_editor->setText(value.toString());
        setToolTip(value.toString());
        m_editor->setToolTip(value.toString());
    }
    ModelItem::setData(value, role);
}

void JumpItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
    QPen pen = painter->pen();
    pen.setColor(Qt::black);
    painter->setPen(pen);
    // Down the column's line to y = 20, then right to x = 60, where the arrowhead's base stands;
    // its tip is at (80, 20).
    const QPointF line[] = {{lineX, 0}, {lineX, 20}, {60, 20}};
    painter->drawPolyline(line, 3);
    painter->drawPolygon(QPolygonF({{60, 10}, {60, 30}, {80, 20}}), Qt::OddEvenFill);
    ModelItem::paint(painter, option, widget);
}

} // namespace tolvane::sfc::schematic
