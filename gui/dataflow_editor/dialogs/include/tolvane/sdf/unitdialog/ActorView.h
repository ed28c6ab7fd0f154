#pragma once

#include <QGraphicsView>
#include <QList>

namespace tolvane::sdf::schematic {
class ActorItem;
} // namespace tolvane::sdf::schematic

namespace tolvane::sdf::unitdialog {

// The live picture of one block in its dialog: the block as the schematic
// draws it, with its connectors and their value boxes, without the blocks,
// nets and name editor around it. It shows the block's scene directly, so
// it follows every change of the block; it does not repaint while the block
// is dragged in the schematic.
class ActorView : public QGraphicsView {
    Q_OBJECT

public:
    ActorView(schematic::ActorItem* actor, QGraphicsScene* scene, QWidget* dialog);

signals:
    // The picture's height changed by `change` (new minus old).
    void heightChanged(int change);

public slots:
    void adjustSceneRect();
    void on_actor_leftMouseButtonToggled(bool pressed);

protected:
    // Presses belong to the dialog: the picture is not editable.
    void mousePressEvent(QMouseEvent* event) override;
    void drawItems(QPainter* painter, int numItems, QGraphicsItem* items[],
                   const QStyleOptionGraphicsItem options[]) override;

private:
    bool belongsToPicture(const QGraphicsItem* item) const;

    schematic::ActorItem* const m_actor;
    // Items of the block that are not its children: its value boxes.
    const QList<QGraphicsItem*> m_furtherItems;
};

} // namespace tolvane::sdf::unitdialog
