/*
 * Shows a document read-only and scrolls to the cursor whenever the text changes. Where the cursor
 * stands thus decides what stays in sight: showLog puts it at the end, to follow new lines, and
 * reveal puts it on a found line, to stay there.
 */
#include "zeb/qt/log/View.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTextBlock>
#include <QTextDocument>
#include <memory>

namespace zeb::qt::log {

View::View(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    connect(this, &QTextEdit::textChanged, this, &View::on_textChanged);
}

void View::showLog(QTextDocument* document) {
    setDocument(document);
    moveCursor(QTextCursor::End);
}

bool View::reveal(const QString& text) {
    // The count includes the final paragraph separator, so one less is the last valid position;
    // searching back from it finds the newest match.
    const QTextCursor found =
        document()->find(text, document()->characterCount() - 1, QTextDocument::FindBackward);
    if (found.isNull())
        return false;
    // From the end up to the line: above the last page, the line comes to
    // stand at the top. It is marked.
    moveCursor(QTextCursor::End);
    ensureCursorVisible();
    QTextCursor line(found.block());
    line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    setTextCursor(line);
    ensureCursorVisible();
    return true;
}

void View::setHelpAction(QAction* action) {
    m_helpAction = action;
}

void View::contextMenuEvent(QContextMenuEvent* event) {
    // The caller owns the standard menu; deleting it leaves the help action alone, which the menu
    // doesn't own.
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    if (m_helpAction) {
        menu->addSeparator();
        menu->addAction(m_helpAction);
    }
    menu->exec(event->globalPos());
}

void View::on_textChanged() {
    ensureCursorVisible();
}

} // namespace zeb::qt::log
