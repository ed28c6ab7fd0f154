// The terminal window against a simulated board on a pseudo-terminal bridge.

#include "terminal/Window.h"

#include "orvocom/com/USBXpressPtyBackend.h"
#include "zeb_qt_testing/Application.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <optional>

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// In milliseconds, as QTest::qWaitFor() takes them. A wait returns as soon as its condition holds,
// so only a failing one lasts the full ten seconds.
constexpr int terminalWaitLimit = 10000;

// Puts a window on a backend with simulated boards, so that a test plays both the user and the
// board. `window` is empty until makeWindow() or openBoard() has run, and the helpers that look
// into it must not be called earlier.
class TerminalWindow : public ::testing::Test {
protected:
    // The window's clock reads `now`, so a test sets the time between two messages exactly instead
    // of depending on how fast it runs.
    void makeWindow(const QString& language = QStringLiteral("en")) {
        window.emplace(language, nullptr, backend);
        window->clock = [this] { return now; };
        window->show();
    }
    // A missing text is recorded as a failure here, but the null result still reaches the caller
    // and the test goes on.
    QPushButton* button(const QString& text) {
        for (QPushButton* candidate : window->findChildren<QPushButton*>())
            if (candidate->text() == text)
                return candidate;
        ADD_FAILURE() << "no button " << text.toStdString();
        return nullptr;
    }
    // Unlike button(), this records no failure for a missing text; the caller has to check for
    // null.
    QCheckBox* box(const QString& text) {
        for (QCheckBox* candidate : window->findChildren<QCheckBox*>())
            if (candidate->text() == text)
                return candidate;
        return nullptr;
    }
    // Lets a test look for a count or a rate without knowing which label shows it. contains()
    // compares whole texts, so "50Hz" does not pass for "0".
    QStringList labels() {
        QStringList texts;
        for (const QLabel* label : window->findChildren<QLabel*>())
            texts << label->text();
        return texts;
    }
    QString status() { return window->findChildren<QLabel*>().value(0) ? statusLabel()->text() : QString(); }
    // The status label is told apart by its centred alignment, because its text changes with the
    // connection and the language.
    QLabel* statusLabel() {
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->alignment() == Qt::AlignCenter)
                return label;
        return nullptr;
    }
    // Skipping empty parts makes an empty log an empty list; split() would otherwise return one
    // empty string.
    QStringList log() {
        return window->findChild<QTextEdit*>()->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Leaves out buttons inside nested widgets and the language button, which has a menu. What
    // remains is listed in child order, and the expected lists rely on that order.
    QStringList enabledButtons() {
        QStringList texts;
        for (QPushButton* candidate : window->findChildren<QPushButton*>())
            if (candidate->isEnabled() && candidate->menu() == nullptr &&
                candidate->parent() == window.operator->())
                texts << candidate->text();
        return texts;
    }
    // Waits until the log shows the line without its line ending, so the checks after it see a
    // message that was handled. A line equal to one already in the log would end the wait at once,
    // so each text should be new to the log.
    void boardSays(const std::string& text) {
        board->send(Bytes(text.begin(), text.end()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return log().contains(QString::fromStdString(text).trimmed()); },
                                    terminalWaitLimit));
    }
    // The count includes the closing carriage return: "DV\r" is 3 bytes and "MAB1.0=01\r" is 10.
    std::string boardHears(std::size_t count) {
        const Bytes bytes = board->receive(count, 5s);
        return std::string(bytes.begin(), bytes.end());
    }
    // The board is added before the window is made, so Open can be clicked without the wait that a
    // board plugged in later needs. A failed assertion leaves only this helper, not the calling
    // test.
    void openBoard() {
        board = backend->addBoard("Trenvik Vesk");
        makeWindow();
        QTest::mouseClick(button(QStringLiteral("Open")), Qt::LeftButton);
        ASSERT_EQ(status(), QStringLiteral("Connected"));
    }

    const std::shared_ptr<orvocom::com::USBXpressPtyBackend> backend =
        std::make_shared<orvocom::com::USBXpressPtyBackend>();
    std::shared_ptr<orvocom::com::USBXpressPtyBoard> board;
    qint64 now = 1000;
    // Declared last and so destroyed first, while `now`, which its clock reads, and the backend
    // still exist.
    std::optional<Window> window;
};

TEST_F(TerminalWindow, offersOpenOnceABoardIsPluggedIn) {
    makeWindow();
    EXPECT_EQ(enabledButtons(), QStringList());
    EXPECT_EQ(status(), QStringLiteral("Disconnected"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Lumbrel Vesk terminal client"));
    board = backend->addBoard("Trenvik Vesk");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return button(QStringLiteral("Open"))->isEnabled(); }, terminalWaitLimit));
    EXPECT_EQ(enabledButtons(), QStringList{"Open"});
}

TEST_F(TerminalWindow, sendsTypedLinesAndShowsWhatTheBoardSays) {
    openBoard();
    EXPECT_EQ(enabledButtons(), (QStringList{"Close", "Reset device"}));
    auto* command = window->findChild<QComboBox*>();
    QTest::keyClicks(command->lineEdit(), QStringLiteral("DV"));
    QTest::mouseClick(button(QStringLiteral("Send")), Qt::LeftButton);
    EXPECT_EQ(boardHears(3), "DV\r");
    boardSays("V1.00.8\r\n");
    EXPECT_EQ(log(), QStringList{"V1.00.8"}) << "the sent line is not logged";
    zeb_qt_testing::saveScreenshot(*window, "open");

    QTest::mouseClick(button(QStringLiteral("Close")), Qt::LeftButton);
    EXPECT_EQ(status(), QStringLiteral("Disconnected"));
    EXPECT_EQ(enabledButtons(), QStringList{"Open"});
}

TEST_F(TerminalWindow, echoTestAnswersAndCountsMatches) {
    openBoard();
    QTest::mouseClick(box(QStringLiteral("Echo AB")), Qt::LeftButton);
    EXPECT_TRUE(labels().contains(QStringLiteral("0")));
    boardSays("AB1.0=3F\r\n");
    EXPECT_EQ(boardHears(10), "MAB1.0=01\r");
    EXPECT_EQ(log(), (QStringList{"AB1.0=3F", "Echo: AB1.0= with MAB1.0=01"}));
    EXPECT_TRUE(labels().contains(QStringLiteral("1")));

    // The first match came at 1000 and the next comes at 1020: 20 ms apart, which is 1000 / 20 =
    // 50 per second.
    now += 20;
    boardSays("AB1x0=3F\r\n");
    // The line matches the echo test although its number cannot be converted, so it is logged as
    // an error and still counted.
    EXPECT_EQ(log().last(), QStringLiteral("Error converting AB1x0=3F to number"));
    EXPECT_TRUE(labels().contains(QStringLiteral("2")));
    EXPECT_TRUE(labels().contains(QStringLiteral("50Hz")));

    boardSays("AB1.0=3f\r\n"); // no match: nothing counted
    EXPECT_TRUE(labels().contains(QStringLiteral("2")));

    // Choosing another echo test starts the count again at 0 but keeps the last rate on display.
    QTest::mouseClick(box(QStringLiteral("Echo event")), Qt::LeftButton);
    EXPECT_TRUE(labels().contains(QStringLiteral("0")));
    EXPECT_TRUE(labels().contains(QStringLiteral("50Hz"))) << "the rate stays";
    boardSays("e1000A0\r\n");
    EXPECT_EQ(boardHears(10), "MAB1.0=23\r");
}

TEST_F(TerminalWindow, startsInGermanAndSwitchesToEnglishWhileOpen) {
    board = backend->addBoard("Trenvik Vesk");
    makeWindow(QStringLiteral("de"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Lumbrel Vesk Terminalclient"));
    EXPECT_EQ(status(), QStringLiteral("Getrennt"));
    // The language button is recognised by its menu, as its text is the name of the current
    // language.
    QPushButton* language = nullptr;
    for (QPushButton* candidate : window->findChildren<QPushButton*>())
        if (candidate->menu())
            language = candidate;
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->text(), QStringLiteral("Deutsch"));
    for (const char* text : {"Öffnen", "Schließen", "Gerät rücksetzen", "Löschen", "Senden"})
        EXPECT_NE(button(QString::fromUtf8(text)), nullptr);
    EXPECT_TRUE(labels().contains(QStringLiteral("Nachrichten:")));
    EXPECT_NE(box(QStringLiteral("Echo AB")), nullptr) << "the test's texts stay";
    QTest::mouseClick(button(QStringLiteral("Öffnen")), Qt::LeftButton);
    EXPECT_EQ(status(), QStringLiteral("Verbunden"));
    zeb_qt_testing::saveScreenshot(*window, "german");

    // Triggers the first entry, English, directly without opening the menu. The connection stays
    // up, so the status must change from "Verbunden" to "Connected" and not to "Disconnected".
    language->menu()->actions().at(0)->trigger();
    EXPECT_EQ(language->text(), QStringLiteral("English"));
    EXPECT_EQ(status(), QStringLiteral("Connected"));
    EXPECT_TRUE(labels().contains(QStringLiteral("Messages:")));
    EXPECT_NE(button(QStringLiteral("Reset device")), nullptr);
}

} // namespace
