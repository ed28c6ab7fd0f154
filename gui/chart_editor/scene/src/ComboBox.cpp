/*
 * Shows a text in the scene that opens a real combo box widget over itself when pressed. The press
 * moves the widget into the view, fills it and connects its signal; a choice then arrives in
 * on_comboBox_activated(), which closes the widget and either commits the text or takes it back.
 * m_text is the current text and m_previousText the one before it, which revert() needs. The
 * widget closes itself when the mouse or the focus leaves it unused.
 */
#include "tolvane/graphics/ComboBox.h"

#include "ElidedText.h"

#include <QFocusEvent>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMouseEvent>

namespace tolvane::graphics {

void ComboBox::MyComboBox::closeBox() {
    hidePopup();
    // Removes every receiver of the signal, so the next press on the item has to connect it again.
    disconnect(this, &QComboBox::textActivated, nullptr, nullptr);
    hide();
}

void ComboBox::MyComboBox::showPopup() {
    m_popupShown = true;
    QComboBox::showPopup();
}

void ComboBox::MyComboBox::mousePressEvent(QMouseEvent* event) {
    m_pressed = true;
    QComboBox::mousePressEvent(event);
}

void ComboBox::MyComboBox::leaveEvent(QEvent* event) {
    // Passing over the box without using it closes it again.
    if (!m_pressed && !m_popupShown)
        closeBox();
    // A press excuses one leave only, while m_popupShown goes on excusing them until the focus is
    // lost.
    m_pressed = false;
    QComboBox::leaveEvent(event);
}

void ComboBox::MyComboBox::focusOutEvent(QFocusEvent* event) {
    // The focus goes to the popup while the box is pressed.
    if (m_pressed)
        return;
    m_popupShown = false;
    closeBox();
    event->accept();
}

ComboBox::ComboBox(QGraphicsItem* parent, const QString& text, bool editable)
    : QGraphicsTextItem(parent), m_previousText(text), m_text(text), m_comboBox(new MyComboBox) {
    m_comboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_comboBox->setInsertPolicy(QComboBox::InsertAlphabetically);
    m_comboBox->setEditable(editable);
    updateDisplay();
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFlag(QGraphicsItem::ItemIsFocusable, false);
    setFlag(QGraphicsItem::ItemIsSelectable, false);
}

ComboBox::~ComboBox() {
    delete m_comboBox;
}

void ComboBox::setText(const QString& text) {
    m_previousText = m_text;
    m_text = text;
    updateDisplay();
    if (m_comboBox)
        selectCurrentEntry();
}

void ComboBox::setMaximumWidth(double width) {
    m_maximumWidth = width;
    updateDisplay();
}

bool ComboBox::isAcceptable() {
    return true;
}

void ComboBox::notAcceptable() {
    logNotAcceptable(m_text);
}

void ComboBox::revert() {
    // setText() takes its argument by reference and first overwrites m_previousText with m_text.
    // Without this line the argument would by then hold the refused text, and nothing would be
    // taken back.
    m_text = m_previousText;
    setText(m_previousText);
}

void ComboBox::updateDisplay() {
    showElided(*this, m_text, m_maximumWidth);
}

// A text that is not listed causes one refill and a second search. If it is still missing, the
// index is -1 and no entry is selected.
void ComboBox::selectCurrentEntry() {
    int entry = m_comboBox->findText(m_text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry < 0) {
        fillComboBox();
        entry = m_comboBox->findText(m_text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    }
    m_comboBox->setCurrentIndex(entry);
}

void ComboBox::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    QWidget* viewport = event->widget();
    auto* view = viewport ? qobject_cast<QGraphicsView*>(viewport->parentWidget()) : nullptr;
    if (view && m_comboBox) {
        // setParent() hides the widget, so show() has to come after it.
        m_comboBox->setParent(view);
        m_comboBox->move(view->mapFromScene(scenePos()) + QPoint(0, 1));
        m_comboBox->show();
        fillComboBox();
        m_comboBox->setCurrentIndex(m_comboBox->findText(m_text, Qt::MatchExactly | Qt::MatchCaseSensitive));
        // A second press while the box is still open must not connect again, or one choice would
        // be handled twice.
        connect(m_comboBox, &QComboBox::textActivated, this, &ComboBox::on_comboBox_activated,
                Qt::UniqueConnection);
    }
    QGraphicsTextItem::mousePressEvent(event);
}

void ComboBox::on_comboBox_activated(const QString& text) {
    if (m_comboBox)
        m_comboBox->closeBox();
    m_previousText = m_text;
    m_text = text;
    // Choosing the entry that was already shown commits nothing.
    if (m_text != m_previousText) {
        if (isAcceptable()) {
            commit();
        } else {
            notAcceptable();
            revert();
        }
    }
    updateDisplay();
}

QVariant ComboBox::itemChange(GraphicsItemChange change, const QVariant& value) {
    if (change == ItemPositionHasChanged) {
        if (scene() && !scene()->views().isEmpty() && m_comboBox && m_comboBox->isVisible())
            m_comboBox->closeBox();
        return value;
    }
    return QGraphicsTextItem::itemChange(change, value);
}

} // namespace tolvane::graphics
