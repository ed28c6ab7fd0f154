#pragma once

#include <QGraphicsView>
#include <memory>

namespace zeb::qt::discreteapproximator {
class ContextMenu;
}

namespace zeb::qt::discreteapproximator::schematic {

class Model;

// Shows the schematic scene at the view's size; the right mouse button opens
// the editing menu for the point under the mouse, or offers to insert one.
class View : public QGraphicsView {
    Q_OBJECT

public:
    explicit View(Model* scene, QWidget* parent = nullptr);

    // The menu for a press at this scene position.
    std::unique_ptr<ContextMenu> createContextMenu(const QPointF& scenePosition);

public slots:
    void on_insertPoint();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Model* m_scene;
    QPointF m_pressPosition;
};

} // namespace zeb::qt::discreteapproximator::schematic
