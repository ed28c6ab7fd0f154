#pragma once

#include "lumbrelveskprotocol/com/TerminalClient.h"

#include <QMap>
#include <QWidget>
#include <functional>

class QAction;
class QActionGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTranslator;

namespace lumbrelveskprotocol::gui {
class TerminalClientWidget;
}
namespace orvocom::com {
class USBXpressArrivals;
}

// The protocol terminal's window: open the board's bridge, type protocol
// lines, watch what the board sends, reset the board, run the echo test,
// and switch the texts between English and German.
class Window : public QWidget {
    Q_OBJECT

public:
    explicit Window(
        const QString& language, QWidget* parent = nullptr,
        std::shared_ptr<orvocom::com::USBXpressBackend> backend = orvocom::com::USBXpressBackend::system());
    ~Window() override;

    // Milliseconds of a steady clock, replaceable so that tests set the time
    // between echo matches.
    std::function<qint64()> clock;

public slots:
    void on_open_clicked();
    void on_close_clicked();
    void on_reset_clicked();
    void on_terminalClient_closed();
    void on_terminalClient_messageReceived(QByteArray chunk);
    void on_terminalClientWidget_messageSent(QString line);
    void on_langEn_triggered();
    void on_langDe_triggered();
    void on_echo_stateChanged(int state);

private:
    void loadTranslators();
    void setLanguage(const QString& language);
    void retranslate();
    void updateOpenButton();
    void countMatch();

    QString m_language;
    QMap<QString, QList<QTranslator*>> m_translators;
    QActionGroup* m_languages;
    QMap<QString, QAction*> m_languageActions;
    QPushButton* m_open;
    QPushButton* m_close;
    QPushButton* m_reset;
    QPushButton* m_languageButton;
    lumbrelveskprotocol::gui::TerminalClientWidget* m_terminal;
    QLabel* m_status;
    orvocom::com::USBXpressArrivals* m_arrivals = nullptr;
    lumbrelveskprotocol::com::TerminalClient m_client;
    QCheckBox* m_echoOff;
    QCheckBox* m_echoAB;
    QCheckBox* m_echoEvent;
    QGroupBox* m_test;
    QLabel* m_matchCount;
    QLabel* m_rate;
    // The clock's time at the previous match; none before the first.
    std::optional<qint64> m_previousMatch;
    int m_matches = 0;
};
