// The display's widgets: the symbol shows the frame buffer the simulation
// draws, pixel for pixel; the dump dialog saves it; the text writer's dialog
// stores the text in its nine parts and sets how many values are shown.
#include "Host.h"
#include "blocks/display/Frame.h"
#include "blocks/display/Text.h"
#include "plugin/simulation/Interface.h"
#include "plugin/simulation/Unit.h"
#include "testing/BuildTree.h"
#include "zeb/core/Log.h"

#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <array>
#include <dlfcn.h>
#include <gmock/gmock.h>

namespace {

using namespace blockgui;
using testing::ElementsAre;
using zeb::core::memory::ByteArray;
using Buffer = std::array<std::uint8_t, blocks::display::frameSize>;

// A frame the display's simulation draws: the text writer of the display
// blocks' own library, run once on a board holding a dark frame.
Buffer simulatedFrame(const std::string& text, std::uint8_t x, std::uint8_t y) {
    // Starts dark and is also what a failed load returns, after the failure has been recorded.
    Buffer frame{};
    void* handle = dlopen((testing_support::binDir() / "u_display_sim.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(handle, nullptr) << dlerror();
    if (!handle)
        return frame;
    // The library exports a factory under this name, which hands out its simulation interface
    // through the pointer argument.
    auto factory = reinterpret_cast<plugin::plugin::Factory<plugin::simulation::Interface>>(
        dlsym(handle, "plugsimInterface"));
    plugin::simulation::Interface* simulation = nullptr;
    factory(&simulation);

    fake::DeviceCallback board;
    // The writer draws into this variable of the board, reached through m_device, and not into a
    // variable of its own. It needs a whole frame there before the step.
    board.define(fake::StateVariable, "displayWriteBuf", Variant(ByteArray(frame.data(), frame.size())));
    fake::UnitCallback writer;
    writer.m_device = &board;
    writer.define(fake::Input, "enable", Variant(true));
    writer.define(fake::Input, "x", Variant::fromUInt8(x));
    writer.define(fake::Input, "y", Variant::fromUInt8(y));
    writer.define(fake::Input, "spacing", Variant::fromUInt8(1));
    writer.define(fake::Input, "inverse", Variant(false));
    // Packs the text as the writer expects it: eight characters per part, the first in the lowest
    // byte. "dump" gives part 0 the value 0x706d7564, and parts beyond the end of the text are 0.
    for (int part = 0; part < 9; ++part) {
        std::uint64_t bytes = 0;
        // The cast to unsigned char matters for characters such as 0xb0: as a negative char it
        // would be sign-extended and fill the higher bytes with ones.
        for (std::size_t index = 0; index < 8 && part * 8 + index < text.size(); ++index)
            bytes |= std::uint64_t{static_cast<unsigned char>(text[part * 8 + index])} << (8 * index);
        writer.define(fake::Input, "textPart" + std::to_string(part), Variant(bytes));
    }
    plugin::simulation::UnitDelegate delegate(&writer);
    plugin::simulation::Unit* unit = simulation->loadUnit("ZEB GmbH Text Writer", delegate);
    EXPECT_NE(unit, nullptr);
    if (!unit)
        return frame;
    unit->start();
    // One step is enough to draw the text; the frame is read back from the board afterwards.
    unit->step();
    unit->remove();
    const ByteArray drawn = board.value(fake::StateVariable, "displayWriteBuf").toByteArray();
    EXPECT_EQ(drawn.size(), frame.size());
    // Copies no more than the smaller of both sizes, as the size check above does not stop the
    // function.
    std::copy_n(drawn.data(), std::min(drawn.size(), frame.size()), frame.begin());
    return frame;
}

Variant frameValue(const std::uint8_t* bytes, std::size_t size) {
    return Variant(ByteArray(bytes, size));
}

// The picture the symbol should show for a frame: the display's own layout of
// pixels in the frame, inside a black border of 4 pixels.
QImage expectedPicture(Buffer frame, QColor lit, QColor dark) {
    // 64 by 48 pixels and a border of 4 on each side make 72 by 56.
    QImage picture(72, 56, QImage::Format_RGB32);
    picture.fill(Qt::black);
    for (int y = 0; y < blocks::display::displayHeight; ++y)
        for (int x = 0; x < blocks::display::displayWidth; ++x) {
            // A byte holds eight pixels of one column, the topmost in bit 0. Row 13 is thus bit 5
            // of page 1.
            const bool on = (blocks::display::byteAt(frame, y / 8, x) >> (y % 8)) & 1;
            picture.setPixelColor(x + 4, y + 4, on ? lit : dark);
        }
    return picture;
}

// openSymbol() sets up and opens one display, shown() reads the picture it draws, and
// expectedPicture() builds the image to compare it with.
class DisplayTest : public testing::Test {
protected:
    // Defines all inputs and state variables before opening, then brings the frame in a refresh as
    // well, since the picture is checked after a refresh. Can be called repeatedly within a test
    // to open the next case.
    plugin::gui::UnitWidget* openSymbol(const Variant& frame, std::uint8_t execstate, std::uint8_t contrast,
                                        bool inverse = false, bool enabled = true) {
        m_block.define(fake::Input, "enabled", Variant(enabled))
            .define(fake::Input, "inverse", Variant(inverse))
            .define(fake::Input, "contrast", Variant::fromUInt8(contrast))
            .define(fake::StateVariable, "execstate", Variant::fromUInt8(execstate))
            .define(fake::StateVariable, "current_buf", frame);
        plugin::gui::UnitWidget* widget = m_block.open("u_display_gui", "ZEB GmbH OLED Display", "schematic");
        if (widget)
            m_block.refresh({{fake::StateVariable, "current_buf", {frame}}});
        return widget;
    }
    QImage shown() const {
        // QImage compares images of different formats as unequal, so the pixmap is brought to the
        // format of expectedPicture().
        return m_block.child<QLabel>()->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    }

    Block m_block;
};

TEST_F(DisplayTest, TheSymbolShowsTheFrameTheSimulationDrew) {
    // The literal is split before the C, which is a hexadecimal digit and would otherwise become
    // part of the escape \xb0.
    const Buffer frame = simulatedFrame("Tolvane\n42 \xb0"
                                        "C",
                                        3, 9);
    // A frame that is all zero would match a symbol that draws nothing, so the test stops unless
    // something was drawn.
    ASSERT_NE(std::count(frame.begin(), frame.end(), 0), static_cast<long>(frame.size()));
    plugin::gui::UnitWidget* widget = openSymbol(frameValue(frame.data(), frame.size()), 1, 200);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(m_block.delegate.registeredInputs(),
              (plugin::gui::Delegate::Registrations{{"contrast", 1}, {"enabled", 1}, {"inverse", 1}}));
    EXPECT_EQ(m_block.delegate.registeredStateVariables(),
              (plugin::gui::Delegate::Registrations{{"current_buf", 1}, {"execstate", 1}}));
    // The contrast is the brightness of the lit pixels: 200 gives the colour (0, 200, 200).
    EXPECT_EQ(shown(), expectedPicture(frame, QColor(0, 200, 200), Qt::black));
    EXPECT_EQ(widget->sizePolicy(), QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding));
    widget->resize(144, 112);
    saveScreenshot(m_block, "display_symbol");
    EXPECT_THAT(m_block.takeEdits(), ElementsAre());
}

TEST_F(DisplayTest, ColoursCornersAndWhatShowsNothing) {
    Buffer corners{};
    // Bit 0 of the first byte is the top left pixel and bit 7 of the last byte the bottom right
    // one, so a flipped, shifted or cropped picture would be noticed.
    corners.front() = 0x01;
    corners.back() = 0x80;
    const Variant cornerFrame = frameValue(corners.data(), corners.size());
    Buffer debugging{};
    const char* lines[] = {"Nothing to", "see while", "debugging.", "Look at", "the real", "display!"};
    // The six lines are 8 pixels apart, one page each, and fill the 48 rows.
    for (int page = 0; page < 6; ++page)
        blocks::display::printString(lines[page], 0, static_cast<std::uint8_t>(8 * page), false, 1,
                                     debugging);
    const QImage blank = expectedPicture({}, Qt::black, Qt::black);

    struct Case {
        const char* title;
        Variant frame;
        std::uint8_t execstate;
        std::uint8_t contrast;
        bool inverse;
        bool enabled;
        QImage picture;
    };
    // The execution state decides first: 1 shows the frame, 2 the fixed text in place of the
    // frame, 0 nothing. "inverse" swaps lit and dark, so the corners turn black on a (0, 100, 100)
    // ground. A frame that is one byte short is not drawn in part but leaves the picture black, as
    // does a missing one.
    const Case cases[] = {
        {"corners", cornerFrame, 1, 255, false, true,
         expectedPicture(corners, QColor(0, 255, 255), Qt::black)},
        {"inverse", cornerFrame, 1, 100, true, true,
         expectedPicture(corners, Qt::black, QColor(0, 100, 100))},
        {"contrast 0", cornerFrame, 1, 0, false, true, blank},
        {"debugging", cornerFrame, 2, 255, false, true,
         expectedPicture(debugging, QColor(0, 255, 255), Qt::black)},
        {"not running", cornerFrame, 0, 255, false, true, blank},
        {"disabled", cornerFrame, 1, 255, false, false, blank},
        {"short frame", frameValue(corners.data(), corners.size() - 1), 1, 255, false, true, blank},
        {"no frame", Variant(), 1, 255, false, true, blank},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_NE(openSymbol(c.frame, c.execstate, c.contrast, c.inverse, c.enabled), nullptr);
        EXPECT_EQ(shown(), c.picture);
    }
    // Checks the expectation itself: the corners lie at 0 + 4 and at 63 + 4 and 47 + 4. Without
    // this, an error in expectedPicture() could hide the same error in the symbol.
    EXPECT_EQ(expectedPicture(corners, Qt::white, Qt::black).pixelColor(4, 4), QColor(Qt::white));
    EXPECT_EQ(expectedPicture(corners, Qt::white, Qt::black).pixelColor(67, 51), QColor(Qt::white));
    openSymbol(cornerFrame, 2, 255);
    m_block.widget()->resize(144, 112);
    saveScreenshot(m_block, "display_symbol_debugging");
}

TEST_F(DisplayTest, TheDumpSavesTheFrameBuffer) {
    const Buffer frame = simulatedFrame("dump", 0, 0);
    // The button follows "state": it is disabled at 0, enabled at 1 and disabled again at 2.
    m_block.define(fake::StateVariable, "state", Variant::fromUInt8(0))
        .define(fake::StateVariable, "current_buf", frameValue(frame.data(), frame.size()));
    plugin::gui::UnitWidget* widget = m_block.open("u_display_gui", "ZEB GmbH OLED Display", "dialog");
    ASSERT_NE(widget, nullptr);
    widget->show();
    auto* dump = m_block.child<QPushButton>();
    EXPECT_EQ(dump->text(), QStringLiteral("Dump current display buffer"));
    EXPECT_FALSE(dump->isEnabled());
    m_block.refresh({{fake::StateVariable, "state", {Variant::fromUInt8(1)}}});
    EXPECT_TRUE(dump->isEnabled());
    saveScreenshot(m_block, "display_dialog");

    QTemporaryDir directory;
    std::vector<std::string> logged;
    // The receiver collects the log lines in a local vector by reference, so it is taken out again
    // below, before the vector goes out of scope.
    zeb::core::Log::singleton().setReceiver([&logged](const std::string& line) { logged.push_back(line); });
    // The second name lies in a directory that does not exist, so opening that file fails.
    for (const QString& name : {QStringLiteral("frame.bin"), QStringLiteral("missing/frame.bin")}) {
        QTest::mouseClick(dump, Qt::LeftButton);
        auto* chooser = widget->findChild<QFileDialog*>();
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Output file"));
        EXPECT_EQ(chooser->acceptMode(), QFileDialog::AcceptSave);
        // Emitting the signal stands for the user's choice, so the test need not operate the file
        // dialog.
        emit chooser->fileSelected(directory.filePath(name));
        chooser->close();
        // Lets pending events run before the next round clicks the button and looks for a chooser
        // again.
        QApplication::processEvents();
    }
    QFile saved(directory.filePath(QStringLiteral("frame.bin")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray(reinterpret_cast<const char*>(frame.data()), frame.size()));
    EXPECT_FALSE(QFile::exists(directory.filePath(QStringLiteral("missing/frame.bin"))));
    zeb::core::Log::singleton().setReceiver({});
    // Two dumps and one line: the successful one logs nothing, and the failed one names its path.
    ASSERT_EQ(logged.size(), 1u) << "a dump that fails says so";
    EXPECT_NE(logged.front().find("missing/frame.bin"), std::string::npos) << logged.front();
    m_block.refresh({{fake::StateVariable, "state", {Variant::fromUInt8(2)}}});
    EXPECT_FALSE(dump->isEnabled());
    EXPECT_THAT(m_block.takeEdits(), ElementsAre());
}

class TextWriterTest : public testing::Test {
protected:
    // Stores the text packed as the writer reads it, lowest byte first, and shows the first
    // `visibleValues` of the eight value inputs. Opening the dialog must turn both back into the
    // text and the count.
    plugin::gui::UnitWidget* open(const std::string& text, int visibleValues) {
        for (int part = 0; part < 9; ++part) {
            std::uint64_t bytes = 0;
            for (std::size_t index = 0; index < 8 && part * 8 + index < text.size(); ++index)
                bytes |= std::uint64_t{static_cast<unsigned char>(text[part * 8 + index])} << (8 * index);
            m_block.define(fake::Input, "textPart" + std::to_string(part), Variant(bytes));
        }
        for (int value = 1; value <= 8; ++value)
            m_block.define(fake::Input, "val" + std::to_string(value), Variant(0),
                           {{"visible", Variant(value <= visibleValues)}});
        plugin::gui::UnitWidget* widget = m_block.open("u_display_gui", "ZEB GmbH Text Writer", "dialog");
        if (widget)
            widget->show();
        return widget;
    }
    // Reduces the edits to the values written, in order. "writeInput " is 11 characters long, so
    // the search from there finds the blank after the input's name: "writeInput textPart1 14648"
    // gives "14648".
    std::vector<std::string> partWrites(const std::vector<std::string>& edits) {
        std::vector<std::string> parts;
        for (const std::string& edit : edits)
            if (edit.starts_with("writeInput"))
                parts.push_back(edit.substr(edit.find(' ', 11) + 1));
        return parts;
    }

    Block m_block;
};

TEST_F(TextWriterTest, TheTextGoesIntoNinePartsOfEightBytes) {
    // The byte 0xe4 must come out as the one character U+00E4: the stored text has one byte per
    // character and is not UTF-8.
    plugin::gui::UnitWidget* widget = open("Hello\n\xe4!", 2);
    ASSERT_NE(widget, nullptr);
    auto* text = m_block.child<QTextEdit>();
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Hello\n\u00e4!"));
    EXPECT_EQ(m_block.child<QSpinBox>()->value(), 2);
    EXPECT_EQ(m_block.child<QLabel>()->text(), QStringLiteral("<Number of values>:"));
    EXPECT_THAT(m_block.takeEdits(), ElementsAre()) << "opening the dialog edits nothing";
    saveScreenshot(m_block, "text_writer_dialog");

    text->setPlainText(QStringLiteral("0123456789"));
    std::vector<std::string> edits = m_block.takeEdits();
    // Nine writes between the begin and the end of the transaction. The parts after a short text
    // are written too, as zeros, so that nothing of a longer earlier text remains.
    ASSERT_EQ(edits.size(), 11u);
    EXPECT_EQ(edits.front(), "gui beginTransaction <Text writer: Edit text>");
    EXPECT_EQ(edits.back(), "gui endTransaction");
    // "01234567" fills part 0 with '0' (0x30) in the lowest byte; "89" leaves 0x3938 for part 1.
    EXPECT_THAT(partWrites(edits), ElementsAre(std::to_string(0x3736353433323130ull),
                                               std::to_string(0x3938ull), "0", "0", "0", "0", "0", "0", "0"));
    EXPECT_EQ(m_block.engine.value(fake::Input, "textPart1").typeName(), "uint64");

    text->setPlainText(QString(100, QLatin1Char('x')));
    const std::vector<std::string> parts = partWrites(m_block.takeEdits());
    const std::string eightX = std::to_string(0x7878787878787878ull);
    // Nine parts hold 72 bytes, and the last is kept as the terminating zero. Of the 100
    // characters 71 remain: eight full parts and seven characters in the ninth, whose top byte is
    // 0.
    EXPECT_THAT(parts, ElementsAre(eightX, eightX, eightX, eightX, eightX, eightX, eightX, eightX,
                                   std::to_string(0x0078787878787878ull)))
        << "the first 71 characters and the zero byte";
}

TEST_F(TextWriterTest, TheNumberOfValuesChangesOnlyTheInputsThatDiffer) {
    ASSERT_NE(open("", 5), nullptr);
    auto* count = m_block.child<QSpinBox>();
    EXPECT_EQ(count->value(), 5);
    count->selectAll();
    // Typing and Return together must give a single undo step. Going from 5 to 3 hides val4 and
    // val5; val1 to val3 and val6 to val8 already have the right state and are not written.
    QTest::keyClicks(count, QStringLiteral("3"));
    QTest::keyClick(count, Qt::Key_Return);
    EXPECT_THAT(m_block.takeEdits(),
                ElementsAre("gui beginTransaction <Text writer: Change number of values>",
                            "setInputProperty val4 visible false", "setInputProperty val5 visible false",
                            "gui endTransaction"));
    EXPECT_EQ(count->value(), 3);
}

} // namespace
