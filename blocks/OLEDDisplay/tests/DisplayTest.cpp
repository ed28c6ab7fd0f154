// The display block and the drawing blocks, run through their library on a
// host that stands for the board: the pictures they draw are drawn by hand.

#include "Harness.h"
#include "Picture.h"

#include <cstdint>
#include <string>

namespace blocks::test {
namespace {

using zeb::core::memory::ByteArray;

const char* const display = "ZEB GmbH OLED Display";
const char* const pixel = "ZEB GmbH Pixel Drawer";
const char* const line = "ZEB GmbH Line Drawer";
const char* const rectangle = "ZEB GmbH Rect Drawer";
const char* const circle = "ZEB GmbH Circle Drawer";
const char* const segment = "ZEB GmbH Circle Segment Drawer";
const char* const textWriter = "ZEB GmbH Text Writer";

Variant frameValue(const Picture& picture) {
    return Variant(frameOf(picture));
}

// The nine inputs that carry `text` to a text writer, 8 bytes each, the first
// byte the least significant.
std::vector<Value> textParts(const std::string& text) {
    std::vector<Value> parts;
    for (std::size_t part = 0; part < 9; ++part) {
        std::uint64_t bytes = 0;
        for (std::size_t index = 0; index < 8 && part * 8 + index < text.size(); ++index)
            bytes |= std::uint64_t{static_cast<unsigned char>(text[part * 8 + index])} << (8 * index);
        parts.push_back(in("textPart" + std::to_string(part), bytes));
    }
    return parts;
}

template <class T> std::vector<T> joined(std::vector<T> first, const std::vector<T>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The picture a drawing block leaves when it runs enabled with `inputs` on a
// frame showing `before`.
Picture drawn(const std::string& identifier, const std::vector<Value>& inputs,
              const Picture& before = dark()) {
    LoadedBlock block(identifier);
    if (!block.unit())
        return {};
    block.host().set(deviceState("displayWriteBuf", frameValue(before)));
    block.host().set(in("enable", true));
    for (const Value& value : inputs)
        block.host().set(value);
    block.unit()->step();
    return pictureOf(block.host().get(deviceState("displayWriteBuf")).toByteArray());
}

Picture written(const std::string& text, std::uint8_t x, std::uint8_t y,
                const std::vector<Value>& more = {}) {
    return drawn(textWriter,
                 joined(joined(textParts(text), {in("x", x), in("y", y), in("spacing", 1)}), more));
}

// Glyphs of the display font as the board's font has them.
const std::vector<std::string> glyphA{".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"};
const std::vector<std::string> glyphZero{".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."};
const std::vector<std::string> glyphUnderscore{".....", ".....", ".....", ".....", ".....", ".....", "#####"};

struct Drawing {
    std::string title;
    std::string identifier;
    std::vector<Value> inputs;
    Picture expected;
    Picture before = dark();
};

void PrintTo(const Drawing& drawing, std::ostream* out) {
    *out << drawing.identifier << ": " << drawing.title;
}

std::vector<std::string> rectangleOutline(int width, int height) {
    std::vector<std::string> rows(static_cast<std::size_t>(height),
                                  "#" + std::string(static_cast<std::size_t>(width - 2), '.') + "#");
    rows.front() = rows.back() = std::string(static_cast<std::size_t>(width), '#');
    return rows;
}

const std::vector<Drawing> drawings{
    {"pixel at the last column and row", pixel, {in("x", 63), in("y", 47)}, drawnAt(63, 47, {"#"})},
    {"pixel right of the display", pixel, {in("x", 64), in("y", 0)}, dark()},
    {"pixel below the display", pixel, {in("x", 0), in("y", 48)}, dark()},
    {"pixel left of the display", pixel, {in("x", -1), in("y", 0)}, dark()},
    {"inverse pixel darkens",
     pixel,
     {in("x", 63), in("y", 47), in("inverse", true)},
     with(lit(), 63, 47, {"."}),
     lit()},

    {"line with both end points",
     line,
     {in("x1", 0), in("y1", 0), in("x2", 5), in("y2", 2)},
     drawnAt(0, 0, {"##....", "..##..", "....##"})},
    {"line stops where it leaves the display",
     line,
     {in("x1", 10), in("y1", 10), in("x2", -5), in("y2", 10)},
     drawnAt(0, 10, {std::string(11, '#')})},
    {"line from off the display is drawn where it enters",
     line,
     {in("x1", -5), in("y1", 10), in("x2", 70), in("y2", 10)},
     drawnAt(0, 10, {std::string(64, '#')})},
    {"line that runs off the display draws nothing",
     line,
     {in("x1", 70), in("y1", 5), in("x2", 80), in("y2", 5)},
     dark()},
    {"inverse line darkens",
     line,
     {in("x1", 0), in("y1", 0), in("x2", 0), in("y2", 47), in("inverse", true)},
     with(lit(), 0, 0, std::vector<std::string>(48, ".")),
     lit()},

    {"small outline rectangle",
     rectangle,
     {in("left", 2), in("top", 3), in("width", 4), in("height", 2)},
     drawnAt(2, 3, {"####", "####"})},
    {"outline of two whole pages",
     rectangle,
     {in("left", 0), in("top", 0), in("width", 4), in("height", 16)},
     drawnAt(0, 0, rectangleOutline(4, 16))},
    {"outline across three pages",
     rectangle,
     {in("left", 1), in("top", 5), in("width", 4), in("height", 12)},
     drawnAt(1, 5, rectangleOutline(4, 12))},
    {"filled rectangle across three pages",
     rectangle,
     {in("left", 1), in("top", 5), in("width", 3), in("height", 12), in("fill", true)},
     drawnAt(1, 5, std::vector<std::string>(12, "###"))},
    {"filled rectangle from a page boundary",
     rectangle,
     {in("left", 0), in("top", 8), in("width", 2), in("height", 3), in("fill", true)},
     drawnAt(0, 8, {"##", "##", "##"})},
    {"outline clipped at the top left",
     rectangle,
     {in("left", -3), in("top", -3), in("width", 6), in("height", 6)},
     drawnAt(0, 0, {"###", "#.#", "###"})},
    {"outline clipped at the bottom right",
     rectangle,
     {in("left", 60), in("top", 44), in("width", 10), in("height", 10)},
     drawnAt(60, 44, rectangleOutline(4, 4))},
    {"rectangle wholly left of the display",
     rectangle,
     {in("left", -10), in("top", 0), in("width", 5), in("height", 5)},
     dark()},
    {"filled rectangle partly left of the display",
     rectangle,
     {in("left", -2), in("top", 0), in("width", 5), in("height", 2), in("fill", true)},
     drawnAt(0, 0, {"###", "###"})},
    {"inverse filled rectangle darkens",
     rectangle,
     {in("left", 0), in("top", 0), in("width", 64), in("height", 47), in("fill", true), in("inverse", true)},
     with(lit(), 0, 0, std::vector<std::string>(47, std::string(64, '.'))),
     lit()},

    {"outline circle of radius 1",
     circle,
     {in("x", 10), in("y", 10), in("radius", 1)},
     drawnAt(9, 9, {".#.", "#.#", ".#."})},
    {"filled circle of radius 1",
     circle,
     {in("x", 10), in("y", 10), in("radius", 1), in("fill", true)},
     drawnAt(9, 9, {".#.", "###", ".#."})},
    {"outline circle of radius 3",
     circle,
     {in("x", 10), in("y", 10), in("radius", 3)},
     drawnAt(7, 7, {"..###..", ".#...#.", "#.....#", "#.....#", "#.....#", ".#...#.", "..###.."})},
    {"filled circle of radius 3",
     circle,
     {in("x", 10), in("y", 10), in("radius", 3), in("fill", true)},
     drawnAt(7, 7, {"..###..", ".#####.", "#######", "#######", "#######", ".#####.", "..###.."})},
    {"circle cut at the display's edge",
     circle,
     {in("x", 0), in("y", 0), in("radius", 3)},
     drawnAt(0, 0, {"...#", "...#", "..#.", "##.."})},

    {"segment with equal ends lights its one end point",
     segment,
     {in("x", 20), in("y", 20), in("radius", 10), in("startAng", 0.0f), in("endAng", 0.0f)},
     drawnAt(30, 20, {"#"})},

    {"character cell at the top", textWriter, joined(textParts("A"), {in("x", 0), in("y", 0)}),
     drawnAt(0, 0, glyphA)},
    {"character cell across two pages", textWriter, joined(textParts("A"), {in("x", 0), in("y", 3)}),
     drawnAt(0, 3, glyphA)},
    {"character cell cut at the bottom", textWriter, joined(textParts("A"), {in("x", 0), in("y", 44)}),
     drawnAt(0, 44, glyphA)},
    {"character cell below the display", textWriter, joined(textParts("A"), {in("x", 0), in("y", 48)}),
     dark()},
    {"character cell darkens what it covers", textWriter, joined(textParts("A"), {in("x", 1), in("y", 1)}),
     with(lit(), 1, 1, joined(glyphA, {"....."})), lit()},
    {"inverse character", textWriter, joined(textParts("0"), {in("x", 2), in("y", 0), in("inverse", true)}),
     drawnAt(2, 0, {"#...#", ".###.", ".##..", ".#.#.", "..##.", ".###.", "#...#", "#####"})},
    {"given glyphs", textWriter, joined(textParts("!g\xA7\xB0"), {in("x", 0), in("y", 0), in("spacing", 1)}),
     with(with(with(drawnAt(0, 0, {"..#..", "..#..", "..#..", "..#..", ".....", "..#..", "..#.."}), 6, 0,
                    {".....", ".....", ".###.", "#...#", ".####", "....#", ".###."}),
               12, 0, {".####", "#....", ".###.", "#...#", ".###.", "....#", "####."}),
          18, 0, {".##..", "#..#.", "#..#.", ".##..", ".....", ".....", "....."})},
    {"bytes without a glyph of their own are drawn as '_'", textWriter,
     joined(textParts("\xC8\x07"), {in("x", 0), in("y", 0), in("spacing", 1)}),
     with(drawnAt(0, 0, glyphUnderscore), 6, 0, glyphUnderscore)},
    {"line feed goes back to x, spacing plus 7 rows lower", textWriter,
     joined(textParts("A\r\n0"), {in("x", 3), in("y", 0), in("spacing", 1)}),
     with(drawnAt(3, 0, glyphA), 3, 8, glyphZero)},
};

class DrawingBlock : public testing::TestWithParam<Drawing> {};

TEST_P(DrawingBlock, DrawsItsPicture) {
    const Drawing& drawing = GetParam();
    EXPECT_EQ(drawn(drawing.identifier, drawing.inputs, drawing.before), drawing.expected);
}

INSTANTIATE_TEST_SUITE_P(Display, DrawingBlock, testing::ValuesIn(drawings),
                         [](const testing::TestParamInfo<Drawing>& info) {
                             return testName(info.param.title);
                         });

// The quarter circle from 0 to 90 degrees lies clockwise from the direction of
// growing x: the lower right quarter of the whole circle.
TEST(Display, SegmentOfAQuarterIsTheLowerRightOfItsCircle) {
    const std::vector<Value> place{in("x", 20), in("y", 20), in("radius", 10)};
    Picture quarter = drawn(circle, place);
    for (std::size_t y = 0; y < quarter.size(); ++y)
        for (std::size_t x = 0; x < quarter[y].size(); ++x)
            if (x < 20 || y < 20)
                quarter[y][x] = '.';
    ASSERT_EQ(quarter[20][30], '#');
    ASSERT_EQ(quarter[30][20], '#');
    const std::vector<Value> angles{in("startAng", 0.0f), in("endAng", 90.0f)};
    EXPECT_EQ(drawn(segment, joined(place, angles)), quarter);
    // With the radii to both ends.
    const Picture radii =
        with(with(quarter, 20, 20, {std::string(11, '#')}), 20, 20, std::vector<std::string>(11, "#"));
    EXPECT_EQ(drawn(segment, joined(joined(place, angles), {in("drawLines", true)})), radii);
}

// The arc runs from the start angle onward, so swapping the ends draws the rest
// of the circle; together the two are the whole circle.
TEST(Display, SegmentAndItsComplementMakeTheCircle) {
    const std::vector<Value> place{in("x", 30), in("y", 24), in("radius", 15)};
    const Picture whole = drawn(circle, place);
    const Picture first = drawn(segment, joined(place, {in("startAng", 40.0f), in("endAng", 200.0f)}));
    const Picture second = drawn(segment, joined(place, {in("startAng", 200.0f), in("endAng", 40.0f)}));
    Picture together = first;
    for (std::size_t y = 0; y < together.size(); ++y)
        for (std::size_t x = 0; x < together[y].size(); ++x)
            if (second[y][x] == '#')
                together[y][x] = '#';
    EXPECT_EQ(together, whole);
    EXPECT_NE(first, whole);
    // Angles a whole turn apart, or negative, name the same points.
    EXPECT_EQ(drawn(segment, joined(place, {in("startAng", 400.0f), in("endAng", -160.0f)})), first);
}

TEST(Display, TextWriterFormatsItsValues) {
    EXPECT_EQ(written("T=%d", 0, 0, {in("val1", 42)}), written("T=42", 0, 0));
    EXPECT_EQ(written("%d|%x|%5u", 10, 20, {in("val1", -7), in("val2", 255), in("val3", 3)}),
              written("-7|ff|    3", 10, 20));
    // Directives that take no integer are drawn as they stand.
    EXPECT_EQ(written("%s%n%f", 0, 0, {in("val1", 1)}), written("%%s%%n%%f", 0, 0));
}

TEST(Display, TextIsCutColumnByColumnAtTheRightEdge) {
    // With spacing 1 the 11th character starts at column 60 and shows 4 columns;
    // the 12th starts beyond the edge.
    Picture expected = dark();
    for (int index = 0; index < 11; ++index)
        expected = with(expected, 6 * index, 0, glyphA);
    EXPECT_EQ(written("AAAAAAAAAAAA", 0, 0), expected);
}

// The text is all 72 bytes when none of them is zero. 70 line feeds with
// spacing 249 move the pen by 70 whole turns of 256 rows, back to row 0.
TEST(Display, TextWithoutZeroByteIsAll72Bytes) {
    std::vector<Value> text = textParts(std::string(70, '\n') + "%d");
    const std::vector<Value> place{in("x", 0), in("y", 0), in("spacing", 249), in("val1", 0)};
    EXPECT_EQ(drawn(textWriter, joined(text, place)), drawnAt(0, 0, glyphZero));
}

const Variant blankFrame = frameValue(dark());
const Variant width64(std::uint8_t{64});
const Variant height48(std::uint8_t{48});

// How the blocks meet the board: what they read and write, in order.
const std::vector<Case> displayCases{
    Case("pixel drawer reads its inputs after the frame", pixel)
        .given({deviceState("displayWriteBuf", blankFrame), in("enable", true), in("x", 1), in("y", 2)})
        .reads({in("enable"), deviceState("displayWriteBuf"), in("x"), in("y"), in("inverse")})
        .writes({deviceState("displayWriteBuf", frameValue(drawnAt(1, 2, {"#"})))}),
    Case("text writer reads its inputs in order", textWriter)
        .given({deviceState("displayWriteBuf", blankFrame), in("enable", true)})
        .reads({in("enable"),    deviceState("displayWriteBuf"),
                in("x"),         in("y"),
                in("spacing"),   in("inverse"),
                in("textPart0"), in("textPart1"),
                in("textPart2"), in("textPart3"),
                in("textPart4"), in("textPart5"),
                in("textPart6"), in("textPart7"),
                in("textPart8"), in("val1"),
                in("val2"),      in("val3"),
                in("val4"),      in("val5"),
                in("val6"),      in("val7"),
                in("val8")})
        .writes({deviceState("displayWriteBuf", frameValue(dark()))}),
    Case("a disabled drawing block leaves the frame itself", line)
        .given({deviceState("displayWriteBuf", blankFrame), in("enable", false), in("x2", 5)})
        .reads({in("enable")})
        .writes({}),
    Case("a circle of radius 0 leaves the frame itself", circle)
        .given({deviceState("displayWriteBuf", blankFrame), in("enable", true), in("radius", 0)})
        .reads({in("enable"), deviceState("displayWriteBuf"), in("x"), in("y"), in("radius"), in("fill"),
                in("inverse")})
        .writes({}),
    Case("a segment of radius 0 leaves the frame itself", segment)
        .given({deviceState("displayWriteBuf", blankFrame), in("enable", true), in("radius", 0)})
        .writes({}),
    Case("a drawing block draws nothing on a frame too short", pixel)
        .given({deviceState("displayWriteBuf", Variant(ByteArray(383, 0))), in("enable", true)})
        .reads({in("enable"), deviceState("displayWriteBuf")})
        .writes({}),
    Case("a drawing block without a board draws nothing", rectangle)
        .withoutDevice()
        .given({in("enable", true), in("width", 5), in("height", 5)})
        .reads({in("enable")})
        .writes({}),
    Case("display starts with the configured size", display)
        .atStart({state("config_width", width64), state("config_height", height48)})
        .startWrites({out("width", width64), out("height", height48), state("execstate", 1)})
        .given({in("enabled", true), deviceState("displayReadBuf", blankFrame)})
        .reads({in("enabled"), deviceState("displayReadBuf")})
        .writes({state("current_buf", frameValue(dark()))}),
    Case("a disabled display keeps its frame", display)
        .given({in("enabled", false), deviceState("displayReadBuf", blankFrame)})
        .reads({in("enabled")})
        .writes({}),
    Case("display ignores a frame too short", display)
        .given({in("enabled", true), deviceState("displayReadBuf", Variant(ByteArray(100, 1)))})
        .writes({}),
    Case("display without a board keeps its frame", display)
        .withoutDevice()
        .given({in("enabled", true)})
        .reads({in("enabled")})
        .writes({}),
};

INSTANTIATE_TEST_SUITE_P(Display, BlockCase, testing::ValuesIn(displayCases), caseName);

// The display passes on the configured size itself, and a frame as a copy.
TEST(Display, PassesTheSizeItselfAndTheFrameAsANewValue) {
    LoadedBlock block(display);
    ASSERT_NE(block.unit(), nullptr);
    const Variant width(std::uint8_t{64});
    const Variant frame = frameValue(drawnAt(5, 5, {"#"}));
    block.host().set(state("config_width", width));
    block.host().set(in("enabled", true));
    block.host().set(deviceState("displayReadBuf", frame));
    block.unit()->start();
    block.unit()->step();
    EXPECT_EQ(block.host().get(out("width")).id(), width.id());
    const Variant shown = block.host().get(state("current_buf"));
    EXPECT_NE(shown.id(), frame.id());
    EXPECT_EQ(describe(shown), describe(frame));
    block.unit()->stop();
    EXPECT_EQ(describe(block.host().get(state("execstate"))), "int32 0");
}

} // namespace
} // namespace blocks::test
