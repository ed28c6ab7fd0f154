// The serial-port debugger's settings widget, used as a person would: the
// port typed into its dialog is the one the debugger then connects to, with
// libmodbus as the board's slave on a pseudo-terminal.

#include "ModbusDebuggerWidget.h"

#include "DebuggerSettings.h"
#include "LibmodbusSlave.h"
#include "ModbusDebugger.h"
#include "PtyLine.h"
#include "vn/hostline.h"
#include "zeb_qt_testing/Application.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using modbus_testing::LibmodbusSlave;
using modbus_testing::PtyPair;

QStringList shownTexts(const QWidget& widget) {
    QStringList texts;
    for (const QLabel* label : widget.findChildren<QLabel*>())
        texts << label->text();
    for (const QComboBox* field : widget.findChildren<QComboBox*>())
        if (!field->isEditable())
            texts << field->currentText();
    return texts;
}

TEST(ModbusDebuggerWidget, SetsThePortTheDebuggerConnectsTo) {
    PtyPair pair;
    LibmodbusSlave slave{pair, 1, {0, 0, 0x10000, 0}, true};
    DebuggerSettings settings;
    ModbusDebugger debugger{&settings, 4};
    const std::unique_ptr<plugin::debug::DebuggerWidget> widget(debugger.getWidget());
    ASSERT_NE(widget, nullptr);
    EXPECT_STREQ(widget->metaObject()->className(), "ModbusDebuggerWidget");
    widget->show();
    QApplication::processEvents(); // the port list fills
    const QStringList texts = shownTexts(*widget);
    // The line's settings are the board's.
    for (const QString& expected :
         {QStringLiteral("Modbus Debugger"), QString::number(VN_HOST_LINE_BAUD_RATE), QStringLiteral("8"),
          QStringLiteral("1"), QStringLiteral("none")})
        EXPECT_TRUE(texts.contains(expected))
            << expected.toStdString() << ": " << texts.join('|').toStdString();

    auto* port = widget->findChild<QComboBox*>();
    ASSERT_NE(port, nullptr);
    ASSERT_TRUE(port->isEditable());
    port->lineEdit()->selectAll();
    QTest::keyClicks(port->lineEdit(), QString::fromStdString(pair.devicePath()));
    QTest::keyClick(port->lineEdit(), Qt::Key_Return);
    zeb_qt_testing::saveScreenshot(*widget, "modbus_debugger_widget");

    ASSERT_TRUE(debugger.connect());
    EXPECT_TRUE(debugger.runTarget());
    std::uint16_t command = 0;
    slave.withTables([&](modbus_mapping_t& tables) { command = tables.tab_registers[0xFFFC]; });
    EXPECT_EQ(command, 0x01CC);
    debugger.disconnect();

    // A new widget shows the stored port: pseudo-terminals are in its list.
    const std::unique_ptr<plugin::debug::DebuggerWidget> again(debugger.getWidget());
    again->show();
    QApplication::processEvents();
    again->update();
    EXPECT_EQ(again->findChild<QComboBox*>()->currentText().toStdString(), pair.devicePath());
}

} // namespace
