/*
 * Drives the widget with simulated key and mouse events and checks what comes out: the emitted
 * lines, the remembered commands, the log text and which controls are enabled. The fixture gives
 * each test a fresh widget with a signal recorder, waits until its window is active, and finds the
 * child controls by type and button text.
 */
#include "lumbrelveskprotocol/gui/TerminalClientWidget.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

using lumbrelveskprotocol::gui::TerminalClientWidget;

class TerminalWidget : public ::testing::Test {
protected:
    // Focus needs an active window: in an inactive one hasFocus() is false, so Return would not
    // send and the focus check would fail.
    TerminalWidget() {
        widget.show();
        QApplication::setActiveWindow(&widget);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&widget));
    }

    QComboBox* command() { return widget.findChild<QComboBox*>(); }
    // Two buttons read "Clear", so `which` picks among equal texts in child order: 0 clears the
    // log, 1 the history. An index past the last match gives null.
    QPushButton* button(const QString& text, int which = 0) {
        QList<QPushButton*> found;
        for (QPushButton* candidate : widget.findChildren<QPushButton*>())
            if (candidate->text() == text)
                found << candidate;
        return found.value(which);
    }
    QStringList history() {
        QStringList items;
        for (int index = 0; index < command()->count(); ++index)
            items << command()->itemText(index);
        return items;
    }
    QString log() { return widget.findChild<QTextEdit*>()->toPlainText(); }
    // Types into the command box as a user does, with the focus in it.
    void type(const QString& text) {
        command()->setFocus();
        command()->lineEdit()->clear();
        QTest::keyClicks(command()->lineEdit(), text);
    }

    TerminalClientWidget widget;
    // Declared after the widget it listens to, so it is constructed later and destroyed first.
    QSignalSpy sent{&widget, &TerminalClientWidget::messageSent};
};

TEST_F(TerminalWidget, sendButtonKeepsOneHistoryEntryPerLine) {
    for (int round = 0; round < 2; ++round) {
        type(QStringLiteral("DV"));
        QTest::mouseClick(button(QStringLiteral("Send")), Qt::LeftButton);
    }
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0][0].toString(), QStringLiteral("DV"));
    EXPECT_EQ(history(), QStringList{"DV"});
    EXPECT_EQ(command()->currentText(), QString());
    EXPECT_TRUE(command()->hasFocus());
}

TEST_F(TerminalWidget, emptyLineIsNeverSent) {
    type(QString());
    QTest::mouseClick(button(QStringLiteral("Send")), Qt::LeftButton);
    EXPECT_TRUE(sent.isEmpty());
    // Send puts the text into the history before the empty check, hence one empty entry although
    // nothing was emitted.
    EXPECT_EQ(history(), QStringList{QString()});
}

TEST_F(TerminalWidget, returnInTheCommandBoxSends) {
    type(QStringLiteral("MADR"));
    QTest::keyClick(command()->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0][0].toString(), QStringLiteral("MADR"));
    EXPECT_EQ(command()->currentText(), QString());
}

TEST_F(TerminalWidget, logKeepsTheLastHundredLines) {
    for (int line = 1; line <= 101; ++line)
        widget.appendMessage(QStringLiteral("line %1").arg(line));
    const QStringList lines = log().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.size(), 100);
    EXPECT_EQ(lines.first(), QStringLiteral("line 2"));
    EXPECT_EQ(lines.last(), QStringLiteral("line 101"));
}

TEST_F(TerminalWidget, withoutInputTheLogCanStillBeCleared) {
    widget.appendMessage(QStringLiteral("reply"));
    widget.setInputEnabled(false);
    EXPECT_FALSE(button(QStringLiteral("Send"))->isEnabled());
    EXPECT_FALSE(command()->isEnabled());
    EXPECT_FALSE(button(QStringLiteral("Clear"), 1)->isEnabled());
    QPushButton* clearMessages = button(QStringLiteral("Clear"), 0);
    ASSERT_TRUE(clearMessages->isEnabled());
    QTest::mouseClick(clearMessages, Qt::LeftButton);
    EXPECT_EQ(log(), QString());
}

} // namespace
