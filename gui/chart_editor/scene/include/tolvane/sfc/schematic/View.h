#pragma once

#include <QGraphicsView>
#include <QPoint>
#include <memory>

namespace tolvane::sfc::schematic {

class Model;

// The view of the chart scene: zooming, the magnifier (while the global
// action is checked, a left click zooms in, a right click out and a middle
// click resets the scale) and a menu on empty space to reset the scale.
class View : public QGraphicsView {
    Q_OBJECT

public:
    View(const std::shared_ptr<Model>& scene, QWidget* parent = nullptr);
    ~View() override;

    // About the view's centre.
    void zoomIn();
    void zoomOut();
    // Scale, or reset the scale, keeping the scene point under `position`.
    void zoomAt(const QPoint& position, double factor);
    void resetZoomAt(const QPoint& position);

public slots:
    void on_originalSize_triggered();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void zoomAboutCentre(double factor);
    // Applies `transform` to the view keeping the scene point under
    // `position`.
    template <class Transform> void transformAt(const QPoint& position, Transform transform);

    const std::shared_ptr<Model> m_scene;
    QPoint m_menuPosition;
    Qt::MouseButtons m_pressedButtons;
    QPoint m_pressPosition;
};

} // namespace tolvane::sfc::schematic
