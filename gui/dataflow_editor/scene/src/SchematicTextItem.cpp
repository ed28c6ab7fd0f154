#include "orvoutil/Log.h"
#include "tolvane/Actions.h"
#include "tolvane/Helpers.h"
#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/model/actions/SetData.h"
#include "tolvane/sdf/schematic/Model.h"
#include "tolvane/sdf/schematic/TextItem.h"

#include <QCoreApplication>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPainter>

namespace tolvane::sdf::schematic {

using tolvane::sdf::model::DataRole;
namespace roles = tolvane::sdf::model;

namespace {

constexpr int freeTextPixelSize = 11;

} // namespace

TextItem::TextItem(Model* schematic, ModelItem* parent, const tolvane::sdf::model::ModelIndex& index,
                   const QString& text)
    : ModelItem(schematic, parent, index), LineEdit(nullptr, text) {
    setFlag(ItemIsSelectable);
    setFlag(ItemIsMovable);
    setMultiLine(true);
    QFont textFont = font();
    textFont.setPixelSize(freeTextPixelSize);
    setFont(textFont);
}

TextItem::~TextItem() {
    if (m_shape)
        schematic()->router().removeShape(*m_shape);
}

void TextItem::updateData(const QVariant& value, DataRole role) {
    switch (role) {
    case roles::Position:
        setPos(value.toPointF());
        break;
    case roles::Text:
        resetText(value.toString());
        break;
    default:
        return;
    }
    updateObstacle();
}

void TextItem::updateObstacle() {
    const QRectF bounds = boundingRect().translated(pos());
    const tolvane::routing::Rect outline{bounds.left(), bounds.top(), bounds.right(), bounds.bottom()};
    if (m_shape)
        schematic()->router().moveShape(*m_shape, outline);
    else
        m_shape = schematic()->router().addShape(outline);
}

void TextItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
    LineEdit::paint(painter, option, widget);
    if (isEditing())
        return;
    const QRectF bounds = boundingRect();
    painter->setPen(isSelected() ? Qt::red : Qt::black);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(bounds.topLeft(), bounds.size() - QSizeF(1, 1)));
}

void TextItem::moveBy(const QPointF& delta) {
    setPos(tolvane::snapToGrid(pos() + delta, schematic()->gridSize()));
}

void TextItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_editing) {
        LineEdit::mousePressEvent(event);
    } else if (event->button() == Qt::LeftButton) {
        m_pressPos = event->pos();
        m_pressScenePos = event->scenePos();
        m_dragging = true;
        schematic()->beginDrag();
        event->accept();
    } else if (event->button() == Qt::RightButton) {
        event->accept();
    }
}

QPointF TextItem::pointerPos(const QGraphicsSceneMouseEvent* event) const {
    return event->scenePos() - pos();
}

void TextItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (m_editing)
        LineEdit::mouseMoveEvent(event);
    else if (m_dragging)
        schematic()->dragBy(pointerPos(event) - m_pressPos);
}

void TextItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QGraphicsItem::mouseReleaseEvent(event);
        return;
    }
    if (m_editing) {
        LineEdit::mouseReleaseEvent(event);
        return;
    }
    const QPointF moved = event->scenePos() - m_pressScenePos;
    if (std::abs(moved.x()) > 1e-12 || std::abs(moved.y()) > 1e-12) {
        QPointF offset = pointerPos(event) - m_pressPos;
        const double grid = schematic()->gridSize();
        if (std::abs(offset.x()) < grid && std::abs(offset.y()) < grid)
            offset = QPointF();
        schematic()->moveSelection(index(), pos() + offset);
    }
    m_dragging = false;
    schematic()->endDrag();
}

void TextItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
    LineEdit::mouseDoubleClickEvent(event);
    m_editing = true;
}

void TextItem::focusOutEvent(QFocusEvent* event) {
    LineEdit::focusOutEvent(event);
    m_editing = false;
}

bool TextItem::isAcceptable() {
    return !text().isEmpty();
}

void TextItem::notAcceptable() {
    orvoutil::Log::singleton() << "String is empty." << '\n';
}

void TextItem::commit() {
    tolvane::sdf::model::Model& controller = *schematic()->model();
    const QString oldText = modelData(roles::Text).toString();
    controller.push(new tolvane::sdf::model::actions::SetData(
        &controller, controller.modelItem(index()), text(), roles::Text,
        QCoreApplication::translate("tolvane::sdf::schematic::TextItem", "Change text from \"%1\" to \"%2\".")
            .arg(oldText, text())));
}

void TextItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event) {
    Actions& actions = Actions::singleton();
    QMenu menu;
    menu.addAction(&actions.cutAction);
    menu.addAction(&actions.copyGlobalAction);
    menu.addAction(&actions.removeAction);
    menu.exec(event->screenPos());
    event->accept();
}

} // namespace tolvane::sdf::schematic
