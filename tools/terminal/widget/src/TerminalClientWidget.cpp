/*
 * Carries typed lines out through messageSent() and incoming lines into a log of limited length
 * through appendMessage(). The Send button and the Return key both end in sendCurrentText(), but
 * only the button's path adds the text to the history itself. A sent line does not appear in the
 * log unless the owner appends it.
 */
#include "lumbrelveskprotocol/gui/TerminalClientWidget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace lumbrelveskprotocol::gui {

TerminalClientWidget::TerminalClientWidget(QWidget* parent)
    : QWidget(parent), m_messagesLabel(new QLabel), m_clearMessages(new QPushButton), m_log(new QTextEdit),
      m_clearHistory(new QPushButton), m_command(new QComboBox), m_send(new QPushButton) {
    m_document.setMaximumBlockCount(maximumLines);
    m_log->setDocument(&m_document);
    m_log->setReadOnly(true);
    m_log->setAcceptRichText(false);
    m_command->setEditable(true);

    auto* top = new QHBoxLayout;
    top->addWidget(m_messagesLabel);
    top->addStretch();
    top->addWidget(m_clearMessages);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_clearHistory);
    bottom->addWidget(m_command, 1);
    bottom->addWidget(m_send);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(m_log);
    layout->addLayout(bottom);

    retranslate();
    connect(m_clearMessages, &QPushButton::clicked, this, &TerminalClientWidget::on_clearMsgs_clicked);
    connect(m_send, &QPushButton::clicked, this, &TerminalClientWidget::on_send_clicked);
    connect(m_clearHistory, &QPushButton::clicked, m_command, &QComboBox::clear);
}

void TerminalClientWidget::on_clearMsgs_clicked() {
    m_document.clear();
}

void TerminalClientWidget::on_send_clicked() {
    const QString text = m_command->currentText();
    // Compares whole texts with case, so "DV" and "dv" become two entries while a repeated "DV"
    // adds none.
    if (m_command->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        m_command->addItem(text);
    sendCurrentText();
}

void TerminalClientWidget::sendCurrentText() {
    const QString text = m_command->currentText();
    if (text.isEmpty())
        return;
    // The box is emptied and focused before the signal goes out, so receivers find it ready for
    // the next line. `text` keeps the line that clearing would lose.
    m_command->clearEditText();
    m_command->setFocus(Qt::OtherFocusReason);
    emit messageSent(text);
}

void TerminalClientWidget::appendMessage(const QString& line) {
    // A cursor of its own, moved to the end, keeps the user's selection or position in the log
    // from deciding where the line goes.
    QTextCursor cursor(&m_document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    cursor.insertText(line);
    m_log->setTextCursor(cursor);
    m_log->ensureCursorVisible();
}

void TerminalClientWidget::setInputEnabled(bool enabled) {
    for (QWidget* widget : {static_cast<QWidget*>(m_send), static_cast<QWidget*>(m_command),
                            static_cast<QWidget*>(m_clearHistory)})
        widget->setEnabled(enabled);
}

// tr() translates at the moment of the call, so the owner has to call this again after a language
// change.
void TerminalClientWidget::retranslate() {
    m_clearMessages->setText(tr("Clear"));
    m_clearHistory->setText(tr("Clear"));
    m_send->setText(tr("Send"));
    m_messagesLabel->setText(tr("Messages:"));
}

void TerminalClientWidget::keyPressEvent(QKeyEvent* event) {
    // Return does not go through on_send_clicked(): an editable combo box with the default insert
    // policy adds the entered text to its list itself.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_command->hasFocus())
        sendCurrentText();
    // Accepts other keys too, so a key press that arrives here does not travel on to the parent
    // widget.
    event->accept();
}

} // namespace lumbrelveskprotocol::gui
