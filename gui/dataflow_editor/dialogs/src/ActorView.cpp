#include "tolvane/sdf/unitdialog/ActorView.h"

#include "tolvane/sdf/schematic/ActorItem.h"
#include "tolvane/sdf/schematic/NameItem.h"
#include "tolvane/sdf/schematic/ValueItem.h"

#include <QGraphicsTextItem>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <typeinfo>

namespace tolvane::sdf::unitdialog {

namespace {

// Room beside the block for its value boxes, and below and above it.
constexpr qreal actorViewSideMargin = 40;
constexpr int actorViewExtraHeight = 20;

QList<QGraphicsItem*> actorViewValueBoxes(const schematic::ActorItem& actor) {
    QList<QGraphicsItem*> boxes;
    for (schematic::ValueItem* value : actor.valueItems())
        boxes.append(value);
    return boxes;
}

} // namespace

ActorView::ActorView(schematic::ActorItem* actor, QGraphicsScene* scene, QWidget* dialog)
    : QGraphicsView(scene, dialog), m_actor(actor), m_furtherItems(actorViewValueBoxes(*actor)) {
    setObjectName(QStringLiteral("actorView"));
    setInteractive(false);
    // Painting item by item lets the picture leave out what is not the block.
    setOptimizationFlag(QGraphicsView::IndirectPainting);
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::NoFrame);
    setBackgroundRole(QPalette::Window);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    adjustSceneRect();
    connect(m_actor, &schematic::ActorItem::leftMouseButtonToggled, this,
            &ActorView::on_actor_leftMouseButtonToggled);
    connect(m_actor, &schematic::ActorItem::layoutChanged, this, &ActorView::adjustSceneRect);
}

void ActorView::adjustSceneRect() {
    const QRectF rect = m_actor->boundingRect()
                            .adjusted(-actorViewSideMargin, 0, actorViewSideMargin, 0)
                            .translated(m_actor->scenePos());
    setSceneRect(rect);
    const int oldHeight = height();
    setFixedHeight(static_cast<int>(rect.height()) + actorViewExtraHeight);
    setFixedWidth(static_cast<int>(rect.width()));
    if (height() != oldHeight)
        emit heightChanged(height() - oldHeight);
}

// While the block is dragged its picture would only flicker along.
void ActorView::on_actor_leftMouseButtonToggled(bool pressed) {
    setUpdatesEnabled(!pressed);
    adjustSceneRect();
}

void ActorView::mousePressEvent(QMouseEvent* event) {
    event->ignore();
}

bool ActorView::belongsToPicture(const QGraphicsItem* item) const {
    if (!item->isVisible())
        return false;
    const std::type_info& type = typeid(*item);
    if (type == typeid(schematic::NameItem) || type == typeid(QGraphicsTextItem))
        return false;
    return item == m_actor || m_actor->isAncestorOf(item) ||
           m_furtherItems.contains(const_cast<QGraphicsItem*>(item));
}

void ActorView::drawItems(QPainter* painter, int numItems, QGraphicsItem* items[],
                          const QStyleOptionGraphicsItem options[]) {
    for (int i = 0; i < numItems; ++i) {
        QGraphicsItem* item = items[i];
        if (!belongsToPicture(item))
            continue;
        // The view works out the exposed part of an item that asks for it
        // (the plug-in widget's proxy) in the coordinates of another item;
        // the picture is small, so every item is painted whole.
        QStyleOptionGraphicsItem option(options[i]);
        option.exposedRect = item->boundingRect();
        painter->save();
        painter->setTransform(item->sceneTransform(), true);
        item->paint(painter, &option, viewport());
        painter->restore();
    }
}

} // namespace tolvane::sdf::unitdialog
