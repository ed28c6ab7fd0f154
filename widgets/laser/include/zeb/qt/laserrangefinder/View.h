#pragma once

#include <QGraphicsView>

namespace zeb::qt::laserrangefinder {

// Shows a laser scene with the scanner's forward direction up. The wheel and
// clicks zoom at the mouse: left in, right out, the middle button fits.
class View : public QGraphicsView {
    Q_OBJECT

public:
    explicit View(QWidget* parent = nullptr);

    void zoomAt(const QPoint& position, double factor);

public slots:
    void resetMatrix();
    void fit();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint m_pressPosition;
    Qt::MouseButtons m_pressButtons;
};

} // namespace zeb::qt::laserrangefinder
