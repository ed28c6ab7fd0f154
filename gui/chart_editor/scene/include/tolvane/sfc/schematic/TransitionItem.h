#pragma once

#include "tolvane/sfc/schematic/ModelItem.h"

#include <QLineF>

namespace tolvane::sfc::schematic {

class TransitionItemEditor;

// A transition: its bar across the connection line and its condition to the
// right, red while the condition does not parse. A left click edits the
// condition.
class TransitionItem : public ModelItem {
public:
    TransitionItem(Model& scene, ModelIndex index);
    ~TransitionItem() override;

    void updateGeometry() override;
    void setData(const QVariant& value, DataRole role) override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    const QLineF& line() const { return m_line; }
    TransitionItemEditor* conditionEditor() const { return m_editor; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QLineF m_line{lineX, 0, lineX, cellHeight};
    TransitionItemEditor* m_editor;
};

} // namespace tolvane::sfc::schematic
