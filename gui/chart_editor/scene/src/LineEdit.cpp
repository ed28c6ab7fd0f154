#include "tolvane/graphics/LineEdit.h"

#include "ElidedText.h"
#include "tolvane/Actions.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

namespace tolvane::graphics {

LineEdit::LineEdit(QGraphicsItem* parent, const QString& text)
    : QGraphicsTextItem(parent), m_previousText(text), m_text(text) {
    updateDisplay();
    setTextInteractionFlags(Qt::TextEditorInteraction);
    setFlag(QGraphicsItem::ItemIgnoresParentOpacity);
    setOpacity(1.0);
    connect(document(), &QTextDocument::contentsChanged, this, &LineEdit::on_nameChanged);
}

LineEdit::~LineEdit() {
    // Deleted in the middle of an edit: the shortcuts must not stay with a
    // text that is gone.
    if (m_editing)
        tolvane::Actions::singleton().bindEditActions();
}

void LineEdit::setText(const QString& text) {
    m_previousText = m_text;
    m_text = text;
    updateDisplay();
}

void LineEdit::resetText(const QString& text) {
    m_previousText = m_text = text;
    updateDisplay();
}

void LineEdit::setMaximumWidth(double width) {
    m_maximumWidth = width;
    updateDisplay();
}

bool LineEdit::isAcceptable() {
    return true;
}

void LineEdit::notAcceptable() {
    logNotAcceptable(m_text);
}

void LineEdit::revert() {
    m_text = m_previousText;
    updateDisplay();
}

void LineEdit::textChanged(const QString&) {}

void LineEdit::updateDisplay() {
    // Showing the text, whole or cut, is no typing.
    disconnect(document(), &QTextDocument::contentsChanged, this, &LineEdit::on_nameChanged);
    // Whole while it edits.
    showElided(*this, m_text, m_editing ? -1 : m_maximumWidth);
    connect(document(), &QTextDocument::contentsChanged, this, &LineEdit::on_nameChanged);
}

void LineEdit::on_nameChanged() {
    // Showing the text is not connected here, so every change is typing,
    // also one that leads back to what was shown before.
    const QString typed = toPlainText();
    if (typed == m_text)
        return;
    m_text = typed;
    textChanged(m_text);
}

void LineEdit::focusInEvent(QFocusEvent* event) {
    // Coming back to the window or from a popup starts no edit.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    tolvane::Actions::singleton().unbindEditActions();
    m_previousText = m_text;
    m_editing = true;
    updateDisplay();
    m_savedZ = static_cast<int>(zValue());
    setZValue(20);
    QGraphicsTextItem::focusInEvent(event);
}

void LineEdit::focusOutEvent(QFocusEvent* event) {
    if (m_text != m_previousText) {
        if (isAcceptable()) {
            commit();
        } else {
            notAcceptable();
            revert();
        }
    }
    tolvane::Actions::singleton().bindEditActions();
    m_editing = false;
    updateDisplay();
    setZValue(m_savedZ);
    QGraphicsTextItem::focusOutEvent(event);
}

void LineEdit::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        revert();
        if (!m_multiLine)
            clearFocus();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!m_multiLine) {
            clearFocus();
            return;
        }
        break;
    default:
        break;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteText();
        return;
    }
    QGraphicsTextItem::keyPressEvent(event);
}

// The toolkit's own paste reads the clipboard's data as a whole, which crashes
// on an empty X11 clipboard; a name or a condition takes plain text only.
void LineEdit::pasteText() {
    QString text = QGuiApplication::clipboard()->text();
    if (!m_multiLine)
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (text.isEmpty())
        return;
    QTextCursor cursor = textCursor();
    cursor.insertText(text);
    setTextCursor(cursor);
}

void LineEdit::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    setTextCursor(cursor);
    event->accept();
}

void LineEdit::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
    if (m_editing) {
        painter->save();
        painter->setPen(Qt::white);
        painter->setBrush(QBrush(QColor(240, 240, 255), Qt::SolidPattern));
        painter->drawRect(boundingRect());
        painter->restore();
    } else if (hasFocus()) {
        // The focus came back without an edit (window or popup): give it up.
        clearFocus();
    }
    QGraphicsTextItem::paint(painter, option, widget);
}

} // namespace tolvane::graphics
