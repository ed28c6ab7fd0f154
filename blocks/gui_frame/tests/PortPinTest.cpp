// The port pin blocks' widgets: the reader's control drives "in_sim" in a
// simulation only, the writer's shows "out"; the symbols' level pictures.
#include "Host.h"
#include "testing/BuildTree.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gmock/gmock.h>

namespace {

using namespace blockgui;
using testing::ElementsAre;

// The tests compare these pointers with ==, which compares addresses and not text. Code that picks
// a type has to use these two constants; an equal string from elsewhere might count as the other
// type.
constexpr const char* reader = "ZEB GmbH Port Pin Reader";
constexpr const char* writer = "ZEB GmbH Port Pin Writer";

// The board the block belongs to, with its description's directory.
class Board : public fake::DeviceCallback {
public:
    // The returned pointer belongs to m_path and is valid only until that string is changed.
    const char* basePath() const override { return m_path.c_str(); }
    std::string m_path = "/nowhere";
};

// Fixture for both port pin blocks. A test calls block() to define the variables, then open() to
// load a widget for them. Both can be called again in one test, which the loops below use to start
// each case with all levels low.
class PortPinTest : public testing::Test {
protected:
    // The engine keeps a plain pointer to the board. m_board is declared before m_block and is
    // therefore destroyed after it, so the pointer stays valid for the block's whole life.
    PortPinTest() { m_block.engine.m_device = &m_board; }

    // Defines the variables and returns the block, so that a mode can be chained on. Input mode 1
    // gives the dialog a push button and 0 a check box. An icon set of 0 means no level pictures.
    Block& block(std::uint8_t inputMode, std::uint8_t iconSet = 0) {
        return m_block.define(fake::StateVariable, "input_mode", Variant::fromUInt8(inputMode))
            .define(fake::StateVariable, "icon_set", Variant::fromUInt8(iconSet))
            .define(fake::Input, "in_sim", Variant(false))
            .define(fake::Output, "in", Variant(false))
            .define(fake::Input, "out", Variant(false));
    }
    plugin::gui::UnitWidget* open(const char* type, const char* view) {
        plugin::gui::UnitWidget* widget = m_block.open("u_portpin_gui", type, view);
        if (widget)
            widget->show();
        // Drops the calls recorded while opening, so that later checks see what the test itself
        // causes.
        m_block.takeCalls();
        return widget;
    }
    QString modeLabel() const {
        // The mode label is recognised by its buddy, the control it belongs to. If none has one,
        // the text returned makes a failed comparison readable.
        for (QLabel* label : m_block.widget()->findChildren<QLabel*>())
            if (label->buddy())
                return label->text();
        return QStringLiteral("no mode label");
    }
    // The colour in the middle of the picture the symbol shows.
    QColor picture() const {
        const QLabel* icon = m_block.child<QLabel>();
        const QPixmap shown = icon->pixmap();
        // A null pixmap gives the invalid colour, which the table of cases writes as QColor(). For
        // a 12 by 12 picture the pixel read is (6, 6).
        return shown.isNull() ? QColor() : shown.toImage().pixelColor(shown.width() / 2, shown.height() / 2);
    }

    Board m_board;
    Block m_block;
};

TEST_F(PortPinTest, TheReadersPushButtonDrivesTheSimulatedLevelAndHoldsWithShift) {
    block(1);
    plugin::gui::UnitWidget* widget = open(reader, "dialog");
    ASSERT_NE(widget, nullptr);
    auto* button = m_block.child<QPushButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(m_block.child<QCheckBox>(), nullptr);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->text(), QStringLiteral("<On>"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("<Press shift and click to hold button in \"on\" position>"));
    EXPECT_EQ(modeLabel(), QStringLiteral("<Simulated input>:"));
    // Both levels are registered although the simulation shows just "in_sim".
    EXPECT_EQ(m_block.delegate.registeredInputs(), (plugin::gui::Delegate::Registrations{{"in_sim", 1}}));
    EXPECT_EQ(m_block.delegate.registeredOutputs(), (plugin::gui::Delegate::Registrations{{"in", 1}}));
    saveScreenshot(m_block, "portpin_reader_dialog");

    // Without Shift the level is high only while the button is down: the press writes true and the
    // release false.
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
    EXPECT_THAT(m_block.takeEdits(), ElementsAre("writeInput in_sim true", "writeInput in_sim false"));

    // Shift counts at the release, not at the press. The release then writes nothing, so the level
    // stays high and the button stays checked.
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_THAT(m_block.takeEdits(), ElementsAre("writeInput in_sim true"));
    EXPECT_TRUE(button->isChecked());
    // A refresh that confirms the high level must not end the held position.
    m_block.refresh({{fake::Input, "in_sim", {Variant(true)}}});
    EXPECT_TRUE(button->isDown() || button->isChecked());

    // A refresh that reads the level low ends the held position.
    m_block.hold(fake::Input, "in_sim", Variant(false));
    m_block.refresh({{fake::Input, "in_sim", {Variant(false)}}});
    EXPECT_FALSE(button->isChecked());
    EXPECT_FALSE(button->isDown());
    EXPECT_THAT(m_block.takeEdits(), ElementsAre());
}

// Outside a simulation the reader's control shows the measured level, and a
// change that a refresh makes writes nothing.
TEST_F(PortPinTest, OutsideASimulationTheReaderShowsTheMeasuredLevel) {
    block(0).mode(plugin::gui::CodeGenerationMode);
    plugin::gui::UnitWidget* widget = open(reader, "dialog");
    ASSERT_NE(widget, nullptr);
    auto* box = m_block.child<QCheckBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(modeLabel(), QStringLiteral("<Measured input>:"));
    // Only the measured level goes high; "in_sim" stays false. The two have to differ for the mode
    // switch below to show which one the box follows.
    m_block.hold(fake::Output, "in", Variant(true));
    m_block.refresh({{fake::Output, "in", {Variant(true)}}});
    EXPECT_TRUE(box->isChecked());
    EXPECT_THAT(m_block.takeEdits(), ElementsAre());

    // The box changes from checked to unchecked here without a refresh. That is the widget's doing
    // and not the user's, so it must not be written to "in_sim".
    m_block.switchMode(plugin::gui::SimulationMode);
    EXPECT_TRUE(box->isEnabled());
    EXPECT_FALSE(box->isChecked()) << "in a simulation the simulated level shows";
    EXPECT_EQ(modeLabel(), QStringLiteral("<Simulated input>:"));
    EXPECT_THAT(m_block.takeEdits(), ElementsAre());
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_THAT(m_block.takeEdits(), ElementsAre("writeInput in_sim true"));
}

TEST_F(PortPinTest, TheWritersControlOnlyShowsTheLevel) {
    for (auto mode :
         {plugin::gui::SimulationMode, plugin::gui::InterpretationMode, plugin::gui::CodeGenerationMode}) {
        for (std::uint8_t inputMode : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", input mode " << int(inputMode));
            block(inputMode).mode(mode);
            plugin::gui::UnitWidget* widget = open(writer, "dialog");
            ASSERT_NE(widget, nullptr);
            // Input mode 0 and 1 give different kinds of control, so the common base class is
            // looked up.
            QAbstractButton* control = m_block.child<QAbstractButton>();
            ASSERT_NE(control, nullptr);
            EXPECT_FALSE(control->isEnabled());
            EXPECT_EQ(modeLabel(), mode == plugin::gui::SimulationMode ? QStringLiteral("<Simulated output>:")
                                                                       : QStringLiteral("<Current output>:"));
            // The history holds two values, and the last one decides: false, then true, leaves the
            // control checked.
            m_block.refresh({{fake::Input, "out", {Variant(false), Variant(true)}}});
            EXPECT_TRUE(control->isChecked());
            m_block.refresh({{fake::Output, "in", {Variant(false)}}});
            EXPECT_TRUE(control->isChecked()) << "a refresh without \"out\" changes nothing";
            EXPECT_THAT(m_block.takeEdits(), ElementsAre());
            if (mode == plugin::gui::CodeGenerationMode && inputMode == 0)
                saveScreenshot(m_block, "portpin_writer_dialog");
        }
    }
}

// The level pictures: the device's directory first, then the block's; none at
// all without a device or with set 0.
TEST_F(PortPinTest, TheSymbolsShowTheLevelPicturesOfTheirSet) {
    QTemporaryDir deviceDir;
    QTemporaryDir blockDir;
    // An ASSERT in a lambda returns from the lambda only. A failed save marks the test as failed,
    // but the test goes on.
    auto savePicture = [](const QString& file, Qt::GlobalColor colour) {
        QPixmap pixmap(12, 12);
        pixmap.fill(colour);
        ASSERT_TRUE(pixmap.save(file));
    };
    // The names are made of the set's number and "y" for the high or "n" for the low level. Set 3
    // has a high picture in both directories, green in the block's and red in the device's, so the
    // colour shows which directory was used.
    savePicture(blockDir.filePath(QStringLiteral("icon3y.png")), Qt::green);
    savePicture(blockDir.filePath(QStringLiteral("icon3n.png")), Qt::darkGreen);
    savePicture(deviceDir.filePath(QStringLiteral("icon2y.png")), Qt::yellow);
    savePicture(deviceDir.filePath(QStringLiteral("icon2n.png")), Qt::darkYellow);
    savePicture(deviceDir.filePath(QStringLiteral("icon3y.png")), Qt::red);
    m_board.m_path = deviceDir.path().toStdString();
    m_block.gui.m_basePath = blockDir.path();
    QPixmap blockIcon(16, 16);
    // Blue occurs in none of the level pictures, so it stands for the block's plain icon.
    blockIcon.fill(Qt::blue);
    m_block.gui.m_icon = QIcon(blockIcon);

    struct Case {
        const char* type;
        std::uint8_t iconSet;
        bool device;
        QColor off;
        QColor on;
    };
    // Set 3 mixes its sources: the low picture exists only in the block's directory (dark green),
    // the high one is taken from the device (red, not green). Set 4 has no files at all and shows
    // an empty picture, not the icon. Without a device, or with set 0, the blue icon stays at both
    // levels.
    const Case cases[] = {
        {reader, 2, true, Qt::darkYellow, Qt::yellow},
        {writer, 2, true, Qt::darkYellow, Qt::yellow},
        // The device has only one of the pictures: both come from the block's
        // directory where the device's is missing.
        {reader, 3, true, Qt::darkGreen, Qt::red},
        {reader, 4, true, QColor(), QColor()},
        {reader, 2, false, Qt::blue, Qt::blue},
        {writer, 0, true, Qt::blue, Qt::blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.type << ", set " << int(c.iconSet) << (c.device ? "" : ", no device"));
        // The device is set before the symbol is opened, since the expected picture is checked
        // right after opening.
        m_block.engine.m_device = c.device ? &m_board : nullptr;
        block(1, c.iconSet);
        plugin::gui::UnitWidget* widget = open(c.type, "schematic");
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(picture(), c.off);
        EXPECT_LE(m_block.child<QPushButton>()->maximumWidth(), 36);
        EXPECT_EQ(widget->sizePolicy(), QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed));
        // The reader's level is raised by pressing its button, which is not released, so it is
        // still down when the refresh arrives. The writer has nothing to press and gets its level
        // from the refresh.
        if (c.type == reader) {
            QTest::mousePress(m_block.child<QPushButton>(), Qt::LeftButton);
            m_block.refresh({{fake::Input, "in_sim", {Variant(true)}}});
        } else {
            m_block.refresh({{fake::Input, "out", {Variant(true)}}});
        }
        EXPECT_EQ(picture(), c.on);
    }
}

// The installed level pictures lie in the block types' directories, so a
// board without its own shows them.
TEST_F(PortPinTest, TheInstalledSetsShowTwoLevels) {
    for (const char* type : {reader, writer}) {
        const char* directory = type == reader ? "PortPinReader.unit" : "PortPinWriter.unit";
        m_block.gui.m_basePath =
            QString::fromStdString((testing_support::stagedDataDir() / "units" / directory).string());
        for (std::uint8_t set = 1; set <= 3; ++set) {
            SCOPED_TRACE(testing::Message() << type << ", set " << int(set));
            block(0, set);
            plugin::gui::UnitWidget* widget = open(type, "schematic");
            ASSERT_NE(widget, nullptr);
            // block() has just set the levels to false, so this is the low picture.
            const QImage off = m_block.child<QLabel>()->pixmap().toImage();
            // The reader's symbol is driven by the simulated input, the writer's by "out".
            const char* level = type == reader ? "in_sim" : "out";
            m_block.hold(fake::Input, level, Variant(true));
            m_block.refresh({{fake::Input, level, {Variant(true)}}});
            const QImage on = m_block.child<QLabel>()->pixmap().toImage();
            ASSERT_FALSE(off.isNull());
            ASSERT_FALSE(on.isNull());
            EXPECT_EQ(on.size(), QSize(25, 25));
            EXPECT_NE(on, off);
            // The name contains the set but not the type, so the writer's pictures would get the
            // same three names.
            if (type == reader)
                saveScreenshot(m_block, "portpin_symbol_installed_set" + std::to_string(set));
        }
    }
}

} // namespace
