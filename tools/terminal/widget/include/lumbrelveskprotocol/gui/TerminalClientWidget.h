#pragma once

#include <QTextDocument>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QTextEdit;

namespace lumbrelveskprotocol::gui {

// A text terminal for the Lumbrel Vesk protocol: a log of the last hundred
// lines, a command box that remembers the lines sent, and buttons to send
// and to clear. Its owner decides what a sent line does and which lines the
// log shows.
class TerminalClientWidget : public QWidget {
    Q_OBJECT

public:
    static constexpr int maximumLines = 100;

    explicit TerminalClientWidget(QWidget* parent = nullptr);

    void appendMessage(const QString& line);
    // The log and its clear button stay usable.
    void setInputEnabled(bool enabled);
    void retranslate();

signals:
    void messageSent(QString line);

public slots:
    void on_clearMsgs_clicked();
    void on_send_clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void sendCurrentText();

    QTextDocument m_document;
    QLabel* m_messagesLabel;
    QPushButton* m_clearMessages;
    QTextEdit* m_log;
    QPushButton* m_clearHistory;
    QComboBox* m_command;
    QPushButton* m_send;
};

} // namespace lumbrelveskprotocol::gui
