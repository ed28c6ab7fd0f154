/*
 * Builds the terminal's window and ties its buttons, message log and echo test to the board
 * client. The client's signals drive the window: a received chunk is logged, tested for an echo
 * and perhaps answered, and a closed board resets the buttons. The buttons' state follows the
 * client's open state and, while closed, whether a board is attached. Texts are set in one place,
 * which is run again after each change of language or connection.
 */
#include "terminal/Window.h"

#include "lumbrelveskprotocol/EchoTest.h"
#include "lumbrelveskprotocol/gui/TerminalClientWidget.h"
#include "orvocom/com/USBXpressArrivals.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTranslator>
#include <QVBoxLayout>

namespace {

const QString terminalEchoABPrefix = QStringLiteral("AB1.0=");
const QString terminalEchoEventPrefix = QStringLiteral("e1000");

} // namespace

// The client is a member and therefore gets no QObject parent. It takes a copy of `backend`,
// because the parameter is still needed for the arrivals object at the end of the constructor.
Window::Window(const QString& language, QWidget* parent,
               std::shared_ptr<orvocom::com::USBXpressBackend> backend)
    : QWidget(parent), m_language(language), m_client(nullptr, backend) {
    // The static timer starts at the first call and is shared by all windows using this default.
    // Only differences between its readings matter here.
    clock = [] {
        static QElapsedTimer steady;
        if (!steady.isValid())
            steady.start();
        return steady.elapsed();
    };
    m_languages = new QActionGroup(this);
    m_languages->setExclusive(true);
    m_languageActions[QStringLiteral("en")] = new QAction(QStringLiteral("English"), m_languages);
    m_languageActions[QStringLiteral("de")] = new QAction(QStringLiteral("Deutsch"), m_languages);
    for (QAction* action : m_languages->actions())
        action->setCheckable(true);
    m_open = new QPushButton;
    m_close = new QPushButton;
    m_reset = new QPushButton;
    m_languageButton = new QPushButton;
    auto* menu = new QMenu(this);
    menu->addActions(m_languages->actions());
    m_languageButton->setMenu(menu);
    m_terminal = new lumbrelveskprotocol::gui::TerminalClientWidget;
    m_status = new QLabel;
    m_status->setAlignment(Qt::AlignCenter);
    m_echoOff = new QCheckBox;
    m_echoAB = new QCheckBox;
    m_echoEvent = new QCheckBox;
    // Auto-exclusive boxes act as a group only under a common parent, which they get when the test
    // row adds them to `m_test`. Checking one then unchecks the others, so at most one echo mode
    // is on.
    for (QCheckBox* box : {m_echoOff, m_echoAB, m_echoEvent})
        box->setAutoExclusive(true);
    m_echoOff->setChecked(true);
    m_matchCount = new QLabel;
    m_rate = new QLabel;
    m_test = new QGroupBox;

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_open, m_close, m_reset, m_languageButton})
        buttons->addWidget(button);
    auto* testRow = new QHBoxLayout(m_test);
    for (QWidget* widget : {static_cast<QWidget*>(m_echoOff), static_cast<QWidget*>(m_echoAB),
                            static_cast<QWidget*>(m_echoEvent), static_cast<QWidget*>(m_matchCount),
                            static_cast<QWidget*>(m_rate)})
        testRow->addWidget(widget);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_status);
    layout->addWidget(m_terminal);
    layout->addWidget(m_test);

    // The catalogues must be loaded before setLanguage(), which installs them from the map. A
    // language without an action simply leaves no menu entry checked.
    loadTranslators();
    if (QAction* action = m_languageActions.value(language))
        action->setChecked(true);
    setLanguage(language);

    using lumbrelveskprotocol::com::TerminalClient;
    connect(m_open, &QPushButton::clicked, this, &Window::on_open_clicked);
    connect(m_close, &QPushButton::clicked, this, &Window::on_close_clicked);
    connect(m_reset, &QPushButton::clicked, this, &Window::on_reset_clicked);
    connect(&m_client, &TerminalClient::closed, this, &Window::on_terminalClient_closed);
    connect(&m_client, &TerminalClient::messageReceived, this, &Window::on_terminalClient_messageReceived);
    connect(m_terminal, &lumbrelveskprotocol::gui::TerminalClientWidget::messageSent, this,
            &Window::on_terminalClientWidget_messageSent);
    connect(m_languageActions[QStringLiteral("en")], &QAction::triggered, this, &Window::on_langEn_triggered);
    connect(m_languageActions[QStringLiteral("de")], &QAction::triggered, this, &Window::on_langDe_triggered);
    // "Echo Off" is not connected, so switching the test off leaves the last count on display.
    connect(m_echoAB, &QCheckBox::stateChanged, this, &Window::on_echo_stateChanged);
    connect(m_echoEvent, &QCheckBox::stateChanged, this, &Window::on_echo_stateChanged);

    // The window starts as for a closed board. The updateOpenButton() call below enables Open if a
    // board is already attached.
    for (QPushButton* button : {m_open, m_close, m_reset})
        button->setEnabled(false);
    m_terminal->setInputEnabled(false);
    // Last use of `backend`, so it can be moved here. Each arrival or removal leads to a new look
    // for boards.
    m_arrivals = new orvocom::com::USBXpressArrivals(std::move(backend), this);
    connect(m_arrivals, &orvocom::com::USBXpressArrivals::arrivedOrRemoved, this, &Window::updateOpenButton);
    updateOpenButton();
}

Window::~Window() {
    // The client closes an open board as it goes; the window must not hear of
    // it half destroyed.
    m_client.disconnect(this);
}

// Only catalogues that load are kept, so the map holds nothing but usable translators. A path is
// put together like ":/translations/lumbrelveskprotocol_terminal_de.qm".
void Window::loadTranslators() {
    for (const char* language : {"en", "de"}) {
        for (const char* catalogue : {"lumbrelveskprotocol_terminal_gui", "lumbrelveskprotocol_terminal"}) {
            auto* translator = new QTranslator(this);
            if (translator->load(QStringLiteral(":/translations/%1_%2.qm")
                                     .arg(QLatin1String(catalogue), QLatin1String(language))))
                m_translators[QLatin1String(language)] << translator;
            else
                delete translator;
        }
    }
}

void Window::setLanguage(const QString& language) {
    // The old translators are looked up under the old `m_language`, so they must be removed before
    // it is overwritten. At the first call from the constructor both languages are the same and
    // none is installed yet, which makes the removal harmless.
    for (QTranslator* translator : m_translators.value(m_language))
        QCoreApplication::removeTranslator(translator);
    m_language = language;
    for (QTranslator* translator : m_translators.value(m_language))
        QCoreApplication::installTranslator(translator);
    // Texts already set on widgets do not change by themselves, so they are fetched again once the
    // new translators are installed.
    retranslate();
}

// Besides the language this refreshes the connection status, which is why opening and closing the
// board end here too. The echo test's texts do not go through tr() and stay the same in both
// languages.
void Window::retranslate() {
    if (const QAction* action = m_languageActions.value(m_language))
        m_languageButton->setText(action->text());
    setWindowTitle(tr("Lumbrel Vesk terminal client"));
    m_open->setText(tr("Open"));
    m_close->setText(tr("Close"));
    m_reset->setText(tr("Reset device"));
    m_status->setText(m_client.isOpen() ? tr("Connected") : tr("Disconnected"));
    m_terminal->retranslate();
    m_echoOff->setText(QStringLiteral("Echo Off"));
    m_echoAB->setText(QStringLiteral("Echo AB"));
    m_echoEvent->setText(QStringLiteral("Echo event"));
    m_test->setTitle(QStringLiteral("Test"));
}

void Window::updateOpenButton() {
    // While a board is open the button stays disabled, as on_open_clicked() left it. Otherwise the
    // check may open each attached bridge for a moment to read its name.
    if (!m_client.isOpen())
        m_open->setEnabled(m_client.isDeviceAvailable());
}

// A failed attempt leaves the buttons as they were, and the status still reads as disconnected.
void Window::on_open_clicked() {
    if (m_client.open()) {
        m_open->setEnabled(false);
        m_close->setEnabled(true);
        m_reset->setEnabled(true);
        m_terminal->setInputEnabled(true);
    }
    retranslate();
}

void Window::on_close_clicked() {
    // The buttons are not touched here: the client emits closed(), and on_terminalClient_closed()
    // updates them.
    m_client.close();
}

void Window::on_reset_clicked() {
    m_client.reset();
}

void Window::on_terminalClient_closed() {
    m_open->setEnabled(true);
    m_close->setEnabled(false);
    m_reset->setEnabled(false);
    m_terminal->setInputEnabled(false);
    // The client is already closed at this point, so this replaces the enabled state set above
    // with whether a board is still attached. After the cable is pulled, Open therefore ends up
    // disabled.
    updateOpenButton();
    retranslate();
}

void Window::on_terminalClient_messageReceived(QByteArray chunk) {
    const QString line = lumbrelveskprotocol::receivedLine(chunk);
    m_terminal->appendMessage(line);
    // With neither echo mode checked the line is only shown.
    if (!m_echoAB->isChecked() && !m_echoEvent->isChecked())
        return;
    // If the AB box is not checked, the event box must be, so one test is enough to choose the
    // prefix.
    const lumbrelveskprotocol::EchoResult echo = lumbrelveskprotocol::echoTest(
        line, m_echoAB->isChecked() ? terminalEchoABPrefix : terminalEchoEventPrefix);
    if (!echo.matched)
        return;
    m_terminal->appendMessage(echo.logLine);
    // A match whose digits did not convert has no reply: it is logged and counted, but nothing is
    // sent. The carriage return that ends a line to the board is added here, as the reply comes
    // without it.
    if (echo.reply)
        m_client.write(echo.reply->toLatin1() + '\r');
    countMatch();
}

void Window::countMatch() {
    const qint64 now = clock();
    // Zero stands for the first match and also for two matches within the same millisecond. Both
    // skip the rate, which avoids a division by zero and keeps the label as it was.
    const qint64 elapsed = m_previousMatch ? now - *m_previousMatch : 0;
    // Whole-number division: 40 ms between matches shows 25Hz, 300 ms shows 3Hz, and more than
    // 1000 ms shows 0Hz.
    if (elapsed > 0)
        m_rate->setText(QStringLiteral("%1Hz").arg(1000 / elapsed));
    m_previousMatch = now;
    ++m_matches;
    m_matchCount->setText(QString::number(m_matches));
}

void Window::on_terminalClientWidget_messageSent(QString line) {
    // The line arrives without its carriage return, which is added here. While no board is open
    // the line is dropped.
    if (m_client.isOpen())
        m_client.write(line.toLatin1() + '\r');
}

void Window::on_langEn_triggered() {
    setLanguage(QStringLiteral("en"));
}

void Window::on_langDe_triggered() {
    setLanguage(QStringLiteral("de"));
}

void Window::on_echo_stateChanged(int state) {
    // Changing from one echo mode to the other signals both boxes. Only the newly checked one
    // restarts the count.
    if (state != Qt::Checked)
        return;
    m_matches = 0;
    m_matchCount->setText(QStringLiteral("0"));
}
