#pragma once

#include "tolvane/sdf/model/ModelIndex.h"

#include <QGraphicsItem>
#include <QString>

namespace tolvane::sdf::schematic {

class Model;

// The box beside a connector that shows its live value or its description.
// It is no child of its block (the block's dialog shows it as well); the
// block places it.
class ValueItem : public QGraphicsItem {
public:
    ValueItem(Model* schematic, const tolvane::sdf::model::ModelIndex& block,
              const tolvane::sdf::model::ModelIndex& connector);

    QRectF boundingRect() const override { return m_box; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    virtual void updateData(const QVariant& value, tolvane::sdf::model::DataRole role);

    void setSiblingCount(int count);
    void setShown(bool shown);
    void setBlockPos(const QPointF& blockPos);
    void setText(const QString& text);
    int side() const;
    const QString& text() const { return m_text; }
    // The box's centre relative to its block's position.
    const QPointF& offset() const { return m_offset; }

private:
    void updateSize();
    void updatePosition();
    void updateBlockObstacle();
    void refreshText();
    void refreshToolTip();

    Model* const m_schematic;
    const tolvane::sdf::model::ModelIndex m_block;
    const tolvane::sdf::model::ModelIndex m_connector;
    int m_siblings = 0;
    QRectF m_box;
    int m_width = 0;
    const int m_height = 11;
    QString m_text;
    // The board refused the value last written.
    bool m_notWritten = false;
    QPointF m_blockPos;
    QPointF m_offset;
};

} // namespace tolvane::sdf::schematic
