#pragma once

#include <QGraphicsProxyWidget>
#include <QSize>

namespace tolvane::sdf::schematic {

// Embeds a block's schematic widget in the scene and keeps its size within
// the bounds the widget allows. A right press selects the block instead, so
// that the block's menu follows.
class WidgetProxy : public QGraphicsProxyWidget {
public:
    explicit WidgetProxy(QGraphicsItem* block);

    void setEmbeddedWidget(QWidget* widget);
    // A negative size asks for the widget's preferred size; false when the
    // size lies outside the allowed bounds or there is no widget.
    bool resizeWidget(const QSize& size);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QSize m_least{-1, -1};
    QSize m_greatest{-1, -1};
};

} // namespace tolvane::sdf::schematic
