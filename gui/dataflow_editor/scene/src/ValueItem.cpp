#include "tolvane/sdf/schematic/ValueItem.h"

#include "tolvane/sdf/model/VariableItem.h"
#include "tolvane/sdf/schematic/ActorItem.h"
#include "tolvane/sdf/schematic/BlockGeometry.h"
#include "tolvane/sdf/schematic/Model.h"

#include <QFontMetricsF>
#include <QPainter>

namespace tolvane::sdf::schematic {

using tolvane::sdf::model::DataRole;
namespace roles = tolvane::sdf::model;

namespace {

constexpr int valueTextPixelSize = 9;

QFont valueFont(QFont font) {
    font.setPixelSize(valueTextPixelSize);
    return font;
}

} // namespace

ValueItem::ValueItem(Model* schematic, const tolvane::sdf::model::ModelIndex& block,
                     const tolvane::sdf::model::ModelIndex& connector)
    : m_schematic(schematic), m_block(block), m_connector(connector),
      m_text(schematic->data(connector, roles::ValueText).toString()) {
    refreshToolTip();
    setAcceptHoverEvents(false);
    setZValue(30);
}

int ValueItem::side() const {
    return m_schematic->data(m_connector, roles::ConnectorSide).toInt();
}

// The scene's index files an item anew at every announced change of its
// geometry, and a thousand of them in one edit took seconds: a box that
// keeps its size announces nothing.
void ValueItem::updateSize() {
    int width = 0;
    QRectF box;
    if (isVisible()) {
        const QFontMetricsF metrics(valueFont(QFont()));
        const double textWidth =
            metrics.boundingRect(QRectF(0, 0, 1, 1), Qt::AlignHCenter | Qt::AlignVCenter, m_text).width();
        width = valueBoxWidth(textWidth, m_schematic->gridSize());
        box = QRectF(-(width / 2), -(m_height / 2), width, m_height);
    }
    if (box == m_box && width == m_width)
        return;
    prepareGeometryChange();
    m_width = width;
    m_box = box;
}

void ValueItem::updatePosition() {
    const auto* block = dynamic_cast<const ActorItem*>(m_schematic->item(m_block));
    const QSizeF body = block ? block->geometry().body.size() : QSizeF();
    const int sideIndex = m_schematic->data(m_connector, roles::ConnectorPosition).toInt();
    m_offset = valueBoxOffset(side(), sideIndex, m_siblings, QSizeF(m_width, m_height), body,
                              m_schematic->gridSize());
    setPos(m_blockPos + m_offset);
}

void ValueItem::setShown(bool shown) {
    setVisible(shown && m_schematic->data(m_connector, roles::Displayed).toBool());
    if (isVisible()) {
        m_text = m_schematic->data(m_connector, roles::ValueText).toString();
        updateSize();
        updatePosition();
        update();
    }
}

void ValueItem::setBlockPos(const QPointF& blockPos) {
    m_blockPos = blockPos;
    setPos(m_blockPos + m_offset);
}

void ValueItem::setSiblingCount(int count) {
    m_siblings = count;
    updatePosition();
}

void ValueItem::setText(const QString& text) {
    m_text = text;
    updateSize();
    updatePosition();
    update();
    updateBlockObstacle();
}

// The block's obstacle holds the box; the lines take the change at the next
// routing transaction.
void ValueItem::updateBlockObstacle() {
    if (auto* block = dynamic_cast<ActorItem*>(m_schematic->item(m_block)))
        block->updateObstacle();
}

// Most announced values are shown as they were: the box stays as it is.
void ValueItem::refreshText() {
    if (!isVisible())
        return;
    const QString text = m_schematic->data(m_connector, roles::ValueText).toString();
    if (text != m_text)
        setText(text);
}

// A value the board refused is marked as the block's table marks it.
void ValueItem::refreshToolTip() {
    const QString refused = m_schematic->data(m_connector, roles::NotWritten).toString();
    m_notWritten = !refused.isEmpty();
    setToolTip(m_notWritten ? tolvane::sdf::model::VariableItem::notWrittenToolTip(refused)
                            : m_schematic->data(m_connector, roles::ToolTip).toString());
    update();
}

void ValueItem::updateData(const QVariant&, DataRole role) {
    switch (role) {
    case roles::Retranslated:
    case roles::TypeName:
        refreshToolTip();
        if (m_schematic->showToolTips())
            refreshText();
        break;
    case roles::NotWritten:
        refreshToolTip();
        break;
    case roles::ValueRefresh:
    case roles::HistoryUpdated:
        refreshText();
        break;
    default:
        break;
    }
}

void ValueItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QRectF frame(m_box.x(), m_box.y(), m_box.width() - 1, m_box.height() - 1);
    painter->setPen(Qt::black);
    painter->setBrush(QColor(255, 255, 222));
    painter->drawRect(frame);
    painter->setFont(valueFont(painter->font()));
    if (m_notWritten)
        painter->setPen(tolvane::sdf::model::VariableItem::notWrittenColour());
    // The box is sized for the text, its outline is not: the narrower outline
    // would clip the first and last digit of a long value.
    painter->drawText(m_box, Qt::AlignHCenter | Qt::AlignVCenter, m_text);
}

} // namespace tolvane::sdf::schematic
