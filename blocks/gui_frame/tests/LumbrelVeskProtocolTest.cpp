// The protocol block's dialog answers typed commands as the simulated I/O
// module would.
#include "Host.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gmock/gmock.h>

namespace {

using namespace blockgui;
using testing::ElementsAre;

// Drives the dialog through its own controls and reads the answers from its log. Changes from the
// host's side go through run() and input(), which put the value into the engine and then into a
// refresh, so that the two agree.
class LumbrelVeskProtocolTest : public testing::Test {
protected:
    void SetUp() override {
        // Defined before open(), which would otherwise take the values from the installed type.
        // The module starts active and running, with both bytes at zero.
        m_block.define(fake::Input, "active", Variant(true))
            .define(fake::Input, "output", Variant::fromUInt8(0))
            .define(fake::StateVariable, "running", Variant(true))
            .define(fake::StateVariable, "input", Variant::fromUInt8(0));
        widget = m_block.open("u_communication_lumbrelveskprotocol_gui", "ZEB GmbH Lumbrel Vesk Protocol",
                              "dialog");
        ASSERT_NE(widget, nullptr);
        widget->show();
        command = widget->findChild<QComboBox*>();
        log = widget->findChild<QTextEdit*>();
        for (QPushButton* button : widget->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Send"))
                sendButton = button;
        ASSERT_TRUE(command && log && sendButton);
        run(true);
        // Drops what opening and starting logged, so takeEdits() in a test shows the writes of
        // that test.
        m_block.takeCalls();
    }

    // Types the line and presses Send; gives the lines the dialog appended.
    std::vector<std::string> send(const char* line) {
        const qsizetype before = lines().size();
        // Nothing is cleared first, so text left over from an earlier Send would become part of
        // this line.
        QTest::keyClicks(command->lineEdit(), QString::fromLatin1(line));
        QTest::mouseClick(sendButton, Qt::LeftButton);
        const QStringList after = lines();
        std::vector<std::string> appended;
        for (qsizetype i = before; i < after.size(); ++i)
            appended.push_back(after[i].toStdString());
        return appended;
    }
    // SkipEmptyParts makes an empty log count as no lines; a plain split would give one empty
    // string.
    QStringList lines() const { return log->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

    void run(bool running) {
        m_block.hold(fake::StateVariable, "running", Variant(running));
        m_block.refresh({{fake::StateVariable, "running", {Variant(running)}}});
    }
    void input(std::uint8_t byte) {
        m_block.hold(fake::StateVariable, "input", Variant::fromUInt8(byte));
        m_block.refresh({{fake::StateVariable, "input", {Variant::fromUInt8(byte)}}});
    }
    std::uint8_t output() const { return m_block.engine.value(fake::Input, "output").toUInt8(); }

    Block m_block;
    plugin::gui::UnitWidget* widget = nullptr;
    QComboBox* command = nullptr;
    QTextEdit* log = nullptr;
    QPushButton* sendButton = nullptr;
};

TEST_F(LumbrelVeskProtocolTest, EveryCommandIsAnsweredAsTheModuleWould) {
    struct Exchange {
        const char* command;
        const char* reply;
        // MAW1.0=1234 leaves 0x34: the word is cut to its low byte, and MAW1 then reads back 0034.
        int output; // the output byte afterwards
    };
    // The rows share one module, so their order matters. A line it does not take is echoed
    // unchanged, as DI2 is while the address is 1. MADR1=a moves the address to a, after which DI1
    // is echoed and DIa answered; the capital in DIA does not match. The answer to DIa writes the
    // address as 10, that to DEBa as a.
    const Exchange exchanges[] = {
        {"DV", "V=1.00", 0},
        {"DI1", "I1=TrenvikVeskV1.00.8", 0},
        {"DI2", "DI2", 0},
        {"DEB1", "EB1.0=05", 0},
        {"DEW1.0", "EW1.0=0005", 0},
        {"DEB1.1", "DEB1.1", 0},
        {"MAB1.0=FF", "AB1.0=FF", 255},
        {"DAB1", "AB1.0=ff", 255},
        {"MAB1.0=FFF", "MAB1.0=FFF", 255},
        {"MAB1.0=G", "MAB1.0=G", 255},
        {"MAW1.0=1234", "AW1.0=1234", 0x34},
        {"MAW1", "AW1.0=0034", 0x34},
        {"MAB1.0", "AB1.0=34", 0x34},
        {"setup0", "setup1", 0x34},
        {"setup1", "setup1", 0x34},
        {"MT1=14", "T1=14", 0x34},
        {"MT1=0", "T1=0", 0x34},
        {"MT1=x", "MT1=x", 0x34},
        {"hello", "hello", 0x34},
        {"MADR1=a", "ADR=a", 0x34},
        {"DI1", "DI1", 0x34},
        {"DIa", "I10=TrenvikVeskV1.00.8", 0x34},
        {"DIA", "DIA", 0x34},
        {"DEBa", "EBa.0=05", 0x34},
        {"setup0", "setup10", 0x34},
        {"MADRa=z", "MADRa=z", 0x34},
    };
    // Read back by the DEB and DEW rows, as 05 and as 0005.
    input(0x05);
    for (const Exchange& exchange : exchanges) {
        SCOPED_TRACE(exchange.command);
        EXPECT_THAT(send(exchange.command), ElementsAre(exchange.reply));
        EXPECT_EQ(output(), exchange.output);
    }
    // 255 comes from MAB1.0=FF and 52, which is 0x34, from MAW1.0=1234. Echoed lines such as
    // MAB1.0=FFF write nothing.
    EXPECT_THAT(m_block.takeEdits(), ElementsAre("writeInput output 255", "writeInput output 52"))
        << "only the set commands write";
    // There are 26 rows, of which setup0 and DI1 come twice. DIa and DIA count as two lines, and
    // echoed lines are kept too.
    EXPECT_EQ(command->count(), 24) << "the history keeps each line once";
    widget->resize(420, 320);
    saveScreenshot(m_block, "lumbrelveskprotocol_dialog");
}

TEST_F(LumbrelVeskProtocolTest, AnInactiveOrStoppedModuleTakesNoCommands) {
    EXPECT_TRUE(command->isEnabled());
    m_block.hold(fake::Input, "active", Variant(false));
    m_block.refresh({{fake::Input, "active", {Variant(false)}}});
    EXPECT_FALSE(command->isEnabled());
    EXPECT_THAT(send("DV"), ElementsAre()) << "a line sent anyway is ignored";

    m_block.hold(fake::Input, "active", Variant(true));
    m_block.refresh({{fake::Input, "active", {Variant(true)}}});
    EXPECT_TRUE(command->isEnabled());
    // Either variable alone is enough to disable the command line; active is still true here.
    run(false);
    EXPECT_FALSE(command->isEnabled());
    run(true);
    EXPECT_TRUE(command->isEnabled());
    EXPECT_THAT(send("DV"), ElementsAre("V=1.00"));
}

TEST_F(LumbrelVeskProtocolTest, InputChangesAreReportedAtMostOncePerInterval) {
    EXPECT_THAT(send("MT1=ff"), ElementsAre("T1=ff"));
    input(0x01);
    EXPECT_EQ(lines().size(), 1) << "a change right after the interval was set is too soon";
    // The interval is hexadecimal: ff is 255 ms, which 300 ms outlasts.
    QTest::qWait(300);
    input(0x3f);
    input(0x02);
    EXPECT_THAT(lines().mid(1), ElementsAre(QStringLiteral("e10003f")))
        << "the second change within the interval is kept, not reported";
    EXPECT_THAT(send("DEB1"), ElementsAre("EB1.0=02"));

    // A stop and a start reset the module: address 1, events off.
    EXPECT_THAT(send("MADR1=7"), ElementsAre("ADR=7"));
    run(false);
    run(true);
    // With the address still 7 this would be echoed, as DI1 is in the exchange table after
    // MADR1=a.
    EXPECT_THAT(send("DI1"), ElementsAre("I1=TrenvikVeskV1.00.8"));
    // Longer than the 255 ms set above, so silence means that events are off and not that the
    // change came too soon.
    QTest::qWait(300);
    const qsizetype before = lines().size();
    input(0x04);
    EXPECT_EQ(lines().size(), before) << "no events after a restart";
}

TEST_F(LumbrelVeskProtocolTest, ShortIntervalsAreRaisedToFiftyMilliseconds) {
    EXPECT_THAT(send("MT1=1"), ElementsAre("T1=1"));
    const qsizetype before = lines().size();
    input(0x09);
    EXPECT_EQ(lines().size(), before) << "one millisecond would have reported it";
    // 60 ms is past the raised interval, so the next change is reported, with 0a as the last
    // digits.
    QTest::qWait(60);
    input(0x0a);
    EXPECT_EQ(lines().back(), QStringLiteral("e10000a"));
}

} // namespace
