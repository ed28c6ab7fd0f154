#pragma once

#include <QGraphicsView>

namespace zeb::qt::graphics {

// A graphics view that zooms around the clicked point: the left button
// doubles the scale, the right button halves it.
class SimpleView : public QGraphicsView {
public:
    explicit SimpleView(QWidget* parent = nullptr);
    ~SimpleView() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace zeb::qt::graphics
