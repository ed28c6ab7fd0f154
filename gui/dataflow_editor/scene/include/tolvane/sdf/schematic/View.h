#pragma once

#include "tolvane/sdf/model/ModelIndex.h"

#include <QGraphicsView>
#include <QPoint>
#include <QTransform>

namespace tolvane::sdf::schematic {

class Model;

// Shows a schematic: zooms by the tab's buttons, the wheel and the
// magnifier, pans with the middle button (or Ctrl and the left one on the
// background), fits the drawing into the window without enlarging it, and
// hands blocks dragged in from the block library to the scene. When first
// shown, and from then on as the window's size settles until the user zooms
// or pans, it fits the drawing too, but never so small that its texts cannot
// be read: a larger drawing shows its top left, the rest a scroll away.
class View : public QGraphicsView {
    Q_OBJECT

public:
    View(Model* scene, QWidget* parent);

    void zoomIn();
    void zoomOut();
    // The drawing (blocks with their boxes and names, lines, texts) centred
    // in the viewport, at scale 1 at most, clear of its edges.
    void fit();
    // The scene point at which the block's dialog opens: the top left of the
    // block with its name and label.
    QPoint dialogPosition(const tolvane::sdf::model::ModelIndex& block) const;

public slots:
    void on_model_resetScale(QPointF center);
    void on_model_fit();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The scene point under the viewport point stays there.
    void scaleAt(const QPoint& point, double factor);
    void resetScaleAt(const QPoint& point);
    void zoomBy(double factor);
    // The magnifier's rectangle fills the viewport; a mere click zooms in a step.
    void zoomToRect(const QPoint& release, const QPoint& press);
    bool magnifying() const;
    // The scale at which the drawing fits into the viewport, 1 at most.
    double fittingScale(const QRectF& drawing) const;
    // The fit of the first show, at a legible scale.
    void firstFit();

    Model* const m_scene;
    Qt::MouseButtons m_pressButtons;
    QPoint m_pressPoint;
    QTransform m_savedTransform;
    bool m_panning = false;
    bool m_shown = false;
    // The first fit follows the viewport's size: the main window's docks
    // settle after the tab is first shown.
    bool m_fitFollowsSize = false;
};

} // namespace tolvane::sdf::schematic
