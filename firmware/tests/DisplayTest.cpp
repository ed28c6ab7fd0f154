// The display's frame buffer against buffers worked out by hand from its
// layout (pixel (x, y) is bit y mod 8 of byte (y / 8) x 64 + x), and the
// controller's byte sequences as a device on SPI bus 2 receives them.

#include "HostDevices.h"

extern "C" {
#include "vn/display.h"
}

#include <array>
#include <vector>

namespace {

using firmware_testing::HostDevices;
using DisplayBytes = std::array<uint8_t, VN_DISPLAY_BUFFER_SIZE>;

// Column c of page p.
constexpr int byteAt(int column, int page) {
    return page * VN_DISPLAY_WIDTH + column;
}

DisplayBytes bufferNow() {
    DisplayBytes buffer;
    std::copy(std::begin(displayBuf), std::end(displayBuf), buffer.begin());
    return buffer;
}

class DisplayBuffer : public ::testing::Test {
protected:
    void SetUp() override { vn_display_clearScreen(0); }

    // A buffer of `fill` with the given bytes.
    static DisplayBytes expected(std::initializer_list<std::pair<int, uint8_t>> bytes, uint8_t fill = 0) {
        DisplayBytes buffer;
        buffer.fill(fill);
        for (auto [index, value] : bytes)
            buffer[size_t(index)] = value;
        return buffer;
    }
};

TEST_F(DisplayBuffer, PixelsLieInColumnsOfPages) {
    vn_display_setPixel(63, 47, 1);
    vn_display_setPixel(0, 8, 1);
    vn_display_setPixel(5, 3, 1);
    for (auto [x, y] : std::vector<std::pair<int16_t, int16_t>>{{64, 0}, {-1, 0}, {0, 48}, {0, -1}})
        vn_display_setPixel(x, y, 1);
    EXPECT_EQ(bufferNow(), expected({{383, 0x80}, {64, 0x01}, {5, 0x08}}));
    vn_display_setPixel(5, 3, 0);
    EXPECT_EQ(bufferNow(), expected({{383, 0x80}, {64, 0x01}}));
}

TEST_F(DisplayBuffer, ClearScreenFillsEveryByteAndMarksTheBufferChanged) {
    vn_display_set_changed(0);
    vn_display_clearScreen(1);
    EXPECT_EQ(bufferNow(), expected({}, 0xFF));
    EXPECT_TRUE(vn_display_is_changed());
}

TEST_F(DisplayBuffer, LinesAreCutWhereTheyLeaveTheDisplay) {
    struct Case {
        int8_t x0, y0, x1, y1;
        int firstColumn, lastColumn;
    };
    // Row 10 is bit 2 of page 1.
    for (auto c : {Case{-5, 10, 70, 10, 0, 63}, Case{10, 10, -5, 10, 0, 10}, Case{70, 10, 60, 10, 60, 63}}) {
        vn_display_clearScreen(0);
        vn_display_drawLine(c.x0, c.y0, c.x1, c.y1, 1);
        DisplayBytes want = expected({});
        for (int column = c.firstColumn; column <= c.lastColumn; ++column)
            want[size_t(byteAt(column, 1))] = 0x04;
        EXPECT_EQ(bufferNow(), want) << int(c.x0) << " to " << int(c.x1);
    }
}

TEST_F(DisplayBuffer, SteepLinesStepBothWays) {
    // (0, 0) to (2, 6): error dx + dy = -4; x steps when 2e > -6.
    vn_display_drawLine(0, 0, 2, 6, 1);
    // Points (0,0) (0,1) (1,2) (1,3) (1,4) (2,5) (2,6), worked from the
    // error terms e = -4, -2, -6, -4, -2, -6, -4.
    EXPECT_EQ(bufferNow(), expected({{0, 0x03}, {1, 0x1C}, {2, 0x60}}));
}

TEST_F(DisplayBuffer, RectanglesAreClippedToTheDisplay) {
    vn_display_drawRect(-3, -3, 6, 6, 1, 0);
    EXPECT_EQ(bufferNow(), expected({{0, 0x07}, {1, 0x05}, {2, 0x07}}));

    for (auto [x, y, w, h] : std::vector<std::array<int, 4>>{
             {-10, 0, 5, 5}, {0, -10, 5, 5}, {64, 0, 5, 5}, {0, 48, 5, 5}, {0, 0, 0, 5}, {0, 0, 5, 0}}) {
        vn_display_clearScreen(0);
        vn_display_drawRect(int8_t(x), int8_t(y), uint8_t(w), uint8_t(h), 1, 1);
        EXPECT_EQ(bufferNow(), expected({})) << x << "," << y << " " << w << "x" << h;
    }
}

TEST_F(DisplayBuffer, FilledRectanglesSpanPagesAndClearToo) {
    // Rows 5 to 10 of columns 1 and 2: bits 5-7 of page 0, 0-2 of page 1.
    vn_display_drawRect(1, 5, 2, 6, 1, 1);
    EXPECT_EQ(
        bufferNow(),
        expected({{byteAt(1, 0), 0xE0}, {byteAt(2, 0), 0xE0}, {byteAt(1, 1), 0x07}, {byteAt(2, 1), 0x07}}));
    // Clearing the lower right corner of the display, rows 40 to 47.
    vn_display_clearScreen(1);
    vn_display_drawRect(60, 40, 10, 10, 0, 1);
    EXPECT_EQ(
        bufferNow(),
        expected({{byteAt(60, 5), 0}, {byteAt(61, 5), 0}, {byteAt(62, 5), 0}, {byteAt(63, 5), 0}}, 0xFF));
}

TEST_F(DisplayBuffer, CirclesFollowTheMidpointWalk) {
    // Radius 2 about (2, 2): the axis points and (+-1, +-2), (+-2, +-1).
    vn_display_drawCircle(2, 2, 2, 0, 1);
    EXPECT_EQ(bufferNow(), expected({{0, 0x0E}, {1, 0x11}, {2, 0x11}, {3, 0x11}, {4, 0x0E}}));
    vn_display_clearScreen(0);
    vn_display_drawCircle(2, 2, 2, 1, 1);
    EXPECT_EQ(bufferNow(), expected({{0, 0x0E}, {1, 0x1F}, {2, 0x1F}, {3, 0x1F}, {4, 0x0E}}));
    vn_display_clearScreen(0);
    vn_display_drawCircle(2, 2, 0, 1, 1);
    EXPECT_EQ(bufferNow(), expected({}));
}

TEST_F(DisplayBuffer, CircleSegmentsRunClockwiseFromStartToEnd) {
    constexpr float pi = 3.14159265f;
    // Radius 2 about (4, 4) from 0 to pi / 2: the offsets (2, 0), (2, 1),
    // (1, 2), (0, 2) below right of the centre, and the radii along row 4
    // and column 4.
    vn_display_drawCircleSegment(4, 4, 2, 0.0f, pi / 2, 1, 1);
    EXPECT_EQ(bufferNow(), expected({{4, 0x70}, {5, 0x50}, {6, 0x30}}));
    // Whole turns do not matter.
    vn_display_clearScreen(0);
    vn_display_drawCircleSegment(4, 4, 2, 2 * pi, 5 * pi / 2, 0, 1);
    EXPECT_EQ(bufferNow(), expected({{4, 0x40}, {5, 0x40}, {6, 0x30}}));
    // From 3 pi / 2 round to pi: the whole circle but the offsets (-2, -1)
    // and (-1, -2) above left of the centre.
    vn_display_clearScreen(0);
    vn_display_drawCircleSegment(4, 4, 2, 3 * pi / 2, pi, 0, 1);
    EXPECT_EQ(bufferNow(), expected({{2, 0x30}, {3, 0x40}, {4, 0x44}, {5, 0x44}, {6, 0x38}}));
    vn_display_clearScreen(0);
    vn_display_drawCircleSegment(4, 4, 0, 0.0f, pi, 1, 1);
    EXPECT_EQ(bufferNow(), expected({}));
}

TEST_F(DisplayBuffer, CharactersReplaceWholePagesOrShareTwo) {
    vn_display_printChar('A', 0, 0, 0, 0);
    vn_display_printChar('0', 5, 0, 1, 0);
    EXPECT_EQ(bufferNow(), expected({{0, 0x7E},
                                     {1, 0x09},
                                     {2, 0x09},
                                     {3, 0x09},
                                     {4, 0x7E},
                                     {5, 0xC1},
                                     {6, 0xAE},
                                     {7, 0xB6},
                                     {8, 0xBA},
                                     {9, 0xC1}}));

    // At y = 44 the glyph's rows 0-3 go to bits 4-7 of page 5, rows 4-6
    // to page 0 only with wrap; the other rows keep their pixels.
    for (uint8_t wrap : {0, 1}) {
        vn_display_clearScreen(1);
        vn_display_printChar('A', 0, 44, 0, wrap);
        DisplayBytes want = expected({{byteAt(0, 5), 0xEF},
                                      {byteAt(1, 5), 0x9F},
                                      {byteAt(2, 5), 0x9F},
                                      {byteAt(3, 5), 0x9F},
                                      {byteAt(4, 5), 0xEF}},
                                     0xFF);
        if (wrap)
            for (auto [column, value] : {std::pair{0, 0xF7}, {1, 0xF0}, {2, 0xF0}, {3, 0xF0}, {4, 0xF7}})
                want[size_t(byteAt(column, 0))] = uint8_t(value);
        EXPECT_EQ(bufferNow(), want) << "wrap " << int(wrap);
    }
}

TEST_F(DisplayBuffer, CharactersAreCutAtTheEdges) {
    vn_display_printChar('A', 62, 0, 0, 0);
    vn_display_printChar('A', 0, 48, 0, 0);
    EXPECT_EQ(bufferNow(), expected({{62, 0x7E}, {63, 0x09}}));
    // With wrap, y = 48 is the top row.
    vn_display_printChar('A', 0, 48, 0, 1);
    EXPECT_EQ(bufferNow(),
              expected({{0, 0x7E}, {1, 0x09}, {2, 0x09}, {3, 0x09}, {4, 0x7E}, {62, 0x7E}, {63, 0x09}}));
}

TEST_F(DisplayBuffer, CodesWithoutGlyphDrawTheUnderscore) {
    struct Case {
        uint8_t code;
        std::array<uint8_t, 5> columns;
    };
    for (auto c :
         {Case{' ', {0, 0, 0, 0, 0}}, Case{160, {0, 0, 0, 0, 0}}, Case{'_', {0x40, 0x40, 0x40, 0x40, 0x40}},
          Case{9, {0x40, 0x40, 0x40, 0x40, 0x40}}, Case{127, {0x40, 0x40, 0x40, 0x40, 0x40}},
          Case{200, {0x40, 0x40, 0x40, 0x40, 0x40}}, Case{167, {0x4A, 0x55, 0x55, 0x55, 0x29}},
          Case{196, {0x79, 0x14, 0x14, 0x14, 0x79}}, Case{252, {0x3A, 0x40, 0x40, 0x20, 0x7A}}}) {
        vn_display_clearScreen(1);
        vn_display_printChar(c.code, 0, 0, 0, 0);
        EXPECT_EQ(bufferNow(), expected({{0, c.columns[0]},
                                         {1, c.columns[1]},
                                         {2, c.columns[2]},
                                         {3, c.columns[3]},
                                         {4, c.columns[4]}},
                                        0xFF))
            << int(c.code);
    }
}

TEST_F(DisplayBuffer, StringsMoveThePenByGlyphAndSpacing) {
    vn_display_printString("A\r\nB", 0, 0, 0, 1, 0);
    vn_display_printString("AB", 10, 16, 0, 2, 0);
    EXPECT_EQ(bufferNow(), expected({{0, 0x7E},
                                     {1, 0x09},
                                     {2, 0x09},
                                     {3, 0x09},
                                     {4, 0x7E},
                                     {byteAt(0, 1), 0x7F},
                                     {byteAt(1, 1), 0x49},
                                     {byteAt(2, 1), 0x49},
                                     {byteAt(3, 1), 0x49},
                                     {byteAt(4, 1), 0x36},
                                     {byteAt(10, 2), 0x7E},
                                     {byteAt(11, 2), 0x09},
                                     {byteAt(12, 2), 0x09},
                                     {byteAt(13, 2), 0x09},
                                     {byteAt(14, 2), 0x7E},
                                     {byteAt(17, 2), 0x7F},
                                     {byteAt(18, 2), 0x49},
                                     {byteAt(19, 2), 0x49},
                                     {byteAt(20, 2), 0x49},
                                     {byteAt(21, 2), 0x36}}));
    vn_display_clearScreen(0);
    vn_display_printString("A", 64, 0, 0, 1, 0);
    EXPECT_EQ(bufferNow(), expected({}));
}

// What the controller receives: each selection of its chip is one
// command (data/command line low) or one data transfer (high).
class DisplayController : public HostDevices {
protected:
    struct Transfer {
        bool data;
        std::vector<uint8_t> bytes;
        bool operator==(const Transfer&) const = default;
    };

    void SetUp() override {
        HostDevices::SetUp();
        vn_display_powerdown();
        vn_display_clearScreen(0);
        spiDevices[SPI2_BASE] = {[this](uint8_t byte) {
                                     EXPECT_EQ(GPIO_ODR(GPIOC_BASE) & (1u << 10), 0u) << "chip not selected";
                                     const bool data = GPIO_ODR(GPIOC_BASE) & (1u << 12);
                                     if (open == false || transfers.back().data != data)
                                         transfers.push_back({data, {}});
                                     open = true;
                                     transfers.back().bytes.push_back(byte);
                                     return uint8_t(0xFF);
                                 },
                                 [this](uint16_t risen) {
                                     if (risen & (1u << 10))
                                         open = false;
                                 }};
    }
    void TearDown() override {
        vn_display_powerdown();
        HostDevices::TearDown();
    }

    static Transfer command(std::vector<uint8_t> bytes) { return {false, std::move(bytes)}; }

    std::vector<Transfer> transfers;
    bool open = false;
};

TEST_F(DisplayController, PowerUpResetsTheControllerAndSendsItsSetUp) {
    ASSERT_EQ(vn_display_powerup(), 0u);
    const std::vector<Transfer> setUp = {command({0xAE}),
                                         command({0xD5, 0x80}),
                                         command({0xA8, 0x2F}),
                                         command({0xD3, 0x00}),
                                         command({0x40}),
                                         command({0x8D, 0x14}),
                                         command({0xA1}),
                                         command({0xC8}),
                                         command({0xDA, 0x12}),
                                         command({0x81, 0xFF}),
                                         command({0xD9, 0x22}),
                                         command({0xDB, 0x00}),
                                         command({0xA4}),
                                         command({0xA6}),
                                         command({0x20, 0x00}),
                                         command({0x21, 0x20, 0x5F}),
                                         command({0x22, 0x00, 0x05})};
    EXPECT_EQ(transfers, setUp);
    // Supply on (PD2 low), reset released (PC11 high); all three outputs.
    EXPECT_EQ(GPIO_ODR(GPIOD_BASE) & (1u << 2), 0u);
    EXPECT_EQ(GPIO_ODR(GPIOC_BASE) & (1u << 11), 1u << 11);
    for (auto [port, pin] : {std::pair{GPIOC_BASE, 11}, {GPIOC_BASE, 12}, {GPIOD_BASE, 2}})
        EXPECT_EQ(firmware_testing::pinField(port, uint8_t(pin)), 0x3u) << pin;

    transfers.clear();
    EXPECT_EQ(vn_display_powerup(), 0u);
    EXPECT_TRUE(transfers.empty()) << "powered up twice";
}

TEST_F(DisplayController, OnlyAPoweredControllerTakesCommands) {
    vn_display_setContrast(0x10);
    vn_display_setInverse(1);
    vn_display_off();
    vn_display_writeMem();
    EXPECT_TRUE(transfers.empty());
}

TEST_F(DisplayController, SwitchesOnAndOffAndPowersDown) {
    vn_display_on();
    transfers.erase(transfers.begin(), transfers.end() - 1);
    vn_display_on();
    vn_display_setContrast(0x10);
    vn_display_setInverse(1);
    vn_display_setInverse(0);
    vn_display_off();
    vn_display_off();
    vn_display_powerdown();
    EXPECT_EQ(transfers,
              (std::vector<Transfer>{command({0xAF}), command({0x81, 0x10}), command({0xA7}), command({0xA6}),
                                     command({0xAE}), command({0xAE}), command({0x8D, 0x10})}));
    EXPECT_EQ(GPIO_ODR(GPIOD_BASE) & (1u << 2), 1u << 2) << "supply still on";
}

TEST_F(DisplayController, TransfersTheBufferInOrderWhileSwitchedOn) {
    for (int i = 0; i < VN_DISPLAY_BUFFER_SIZE; ++i)
        displayBuf[i] = uint8_t(i * 7);
    ASSERT_EQ(vn_display_powerup(), 0u);
    vn_display_writeMem();
    vn_display_on();
    transfers.clear();
    vn_display_writeMem();
    ASSERT_EQ(transfers.size(), 1u);
    EXPECT_TRUE(transfers[0].data);
    EXPECT_EQ(transfers[0].bytes, std::vector<uint8_t>(std::begin(displayBuf), std::end(displayBuf)));
}

TEST_F(DisplayController, WakeRestoresSupplyAndChargePump) {
    vn_display_wake();
    EXPECT_EQ(transfers.size(), 17u) << "wake powers an unpowered display up";
    transfers.clear();
    vn_display_wake();
    EXPECT_EQ(transfers, std::vector<Transfer>{command({0x8D, 0x14})});
}

} // namespace
