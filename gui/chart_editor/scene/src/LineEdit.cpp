#include "tolvane/graphics/LineEdit.h"

#include "ElidedText.h"
#include "tolvane/Actions.h"
#include "util/OneLineName.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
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
    const QString typed = m_multiLine ? toPlainText() : util::oneLineName(toPlainText());
    if (typed == m_text)
        return;
    m_text = typed;
    textChanged(m_text);
}

void LineEdit::focusInEvent(QFocusEvent* event) {
    // Coming back to the window or from a popup starts no edit; back from the
    // editor's own menu the edit it interrupted goes on.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        if (m_editing)
            QGraphicsTextItem::focusInEvent(event);
        return;
    }
    tolvane::Actions::singleton().unbindEditActions();
    m_previousText = m_text;
    m_editing = true;
    updateDisplay();
    m_savedZ = static_cast<int>(zValue());
    setZValue(20);
    QGraphicsTextItem::focusInEvent(event);
}

void LineEdit::focusOutEvent(QFocusEvent* event) {
    // The editor's own context menu interrupts the edit only; another popup,
    // such as the menu of an item, ends it.
    if (m_menuOpening) {
        QGraphicsTextItem::focusOutEvent(event);
        return;
    }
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
    insertPlainText(QGuiApplication::clipboard()->text());
}

void LineEdit::insertPlainText(QString text) {
    if (!m_multiLine)
        text = util::oneLineName(text);
    if (text.isEmpty())
        return;
    QTextCursor cursor = textCursor();
    cursor.insertText(text);
    setTextCursor(cursor);
}

// The toolkit's menu pops up from its handler, its entries named by their
// icons; its Paste entry is turned to the plain-text paste.
void LineEdit::contextMenuEvent(QGraphicsSceneContextMenuEvent* event) {
    m_menuOpening = true;
    QGraphicsTextItem::contextMenuEvent(event);
    m_menuOpening = false;
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QAction* paste = menu ? menu->findChild<QAction*>(QStringLiteral("edit-paste")) : nullptr;
    if (!paste)
        return;
    disconnect(paste, &QAction::triggered, nullptr, nullptr);
    paste->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    connect(paste, &QAction::triggered, this, &LineEdit::pasteText);
}

// Dropped data are pasted as plain text where they are dropped, in an edit
// that commits them as typing does; a text dragged within the view moves.
void LineEdit::dropEvent(QGraphicsSceneDragDropEvent* event) {
    if (!m_editing)
        setFocus(Qt::MouseFocusReason);
    QTextCursor insertion(document());
    insertion.setPosition(document()->documentLayout()->hitTest(event->pos(), Qt::FuzzyHit));
    insertion.beginEditBlock();
    if (event->dropAction() == Qt::MoveAction && event->source() == event->widget())
        textCursor().removeSelectedText();
    setTextCursor(insertion);
    insertPlainText(event->mimeData()->text());
    insertion.endEditBlock();
    event->acceptProposedAction();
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
