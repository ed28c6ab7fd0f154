// What the display blocks cannot show on their own: the arc test, the rounding
// and wrapping of segment ends, and the font table.

#include "blocks/display/Raster.h"

#include "blocks/display/Font.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <vector>

namespace blocks::test {
namespace {

using blocks::display::Glyph;
using blocks::display::Offset;

struct Arc {
    Offset point;
    Offset start;
    Offset end;
    bool contains;
};

TEST(Raster, ArcContainsTheAnglesFromStartToEnd) {
    // On the display the angle grows clockwise: from (10, 0), right of the
    // centre, through (0, 10) below it, to (-10, 0) and (0, -10).
    const std::vector<Arc> arcs{
        {{3, -9}, {0, 0}, {5, 5}, true},   // a start of (0, 0) is the whole circle
        {{10, 0}, {10, 0}, {10, 0}, true}, // equal ends: that point only
        {{10, 1}, {10, 0}, {10, 0}, false},
        {{7, 7}, {10, 0}, {0, 10}, true}, // both ends on the right, end below the start
        {{7, -7}, {10, 0}, {0, 10}, false},
        {{-7, 7}, {10, 0}, {0, 10}, false},
        {{7, -7}, {0, 10}, {10, 0}, true}, // the same ends swapped: the other three quarters
        {{-7, 7}, {0, 10}, {10, 0}, true},
        {{7, 7}, {0, 10}, {10, 0}, false},
        {{7, 7}, {10, 0}, {-10, 0}, true}, // start right, end left: the lower half
        {{-7, 7}, {10, 0}, {-10, 0}, true},
        {{-7, -7}, {10, 0}, {-10, 0}, false},
        {{7, -7}, {10, 0}, {-10, 0}, false},
        {{-7, -7}, {-10, 0}, {10, 0}, true}, // start left, end right: the upper half
        {{7, -7}, {-10, 0}, {10, 0}, true},
        {{7, 7}, {-10, 0}, {10, 0}, false},
        {{-9, -3}, {-7, 7}, {-7, -7}, true}, // both ends on the left, end above the start
        {{9, 3}, {-7, 7}, {-7, -7}, false},
        {{9, 3}, {-7, -7}, {-7, 7}, true}, // swapped: all but the left quarter
        {{-9, -3}, {-7, -7}, {-7, 7}, false},
    };
    for (const Arc& arc : arcs)
        EXPECT_EQ(blocks::display::arcContains(arc.point, arc.start, arc.end), arc.contains)
            << "(" << int{arc.point.x} << ", " << int{arc.point.y} << ") from (" << int{arc.start.x} << ", "
            << int{arc.start.y} << ") to (" << int{arc.end.x} << ", " << int{arc.end.y} << ")";
}

TEST(Raster, RoundsHalvesAwayFromZero) {
    const std::vector<std::pair<float, float>> roundings{
        {2.5f, 3.0f},   {-2.5f, -3.0f}, {2.4f, 2.0f},        {-2.4f, -2.0f}, {0.5f, 1.0f},
        {-0.5f, -1.0f}, {3.0f, 3.0f},   {0.49999997f, 0.0f}, {-7.5f, -8.0f}, {126.6f, 127.0f}};
    for (const auto& [value, rounded] : roundings)
        EXPECT_EQ(blocks::display::roundHalfAway(value), rounded) << value;
}

TEST(Raster, WrapsAnglesIntoOneTurn) {
    constexpr float twoPi = 6.2831855f;
    const std::vector<std::pair<float, float>> angles{{0.0f, 0.0f},
                                                      {1.0f, 1.0f},
                                                      {twoPi, 0.0f},
                                                      {7.0f, 7.0f - twoPi},
                                                      {-0.5f, -0.5f + twoPi},
                                                      {-7.0f, -7.0f + 2 * twoPi},
                                                      {20.0f, 20.0f - 3 * twoPi}};
    for (const auto& [angle, wrapped] : angles)
        EXPECT_FLOAT_EQ(blocks::display::wrapAngle(angle), wrapped) << angle;
}

struct End {
    float degrees;
    std::uint8_t radius;
    int x;
    int y;
};

TEST(Raster, SegmentEndsLieOnTheCircle) {
    const std::vector<End> ends{
        {0.0f, 10, 10, 0},
        {90.0f, 10, 0, 10},
        {180.0f, 10, -10, 0},
        {270.0f, 10, 0, -10},
        {-90.0f, 10, 0, -10},
        {45.0f, 10, 7, 7},
        {450.0f, 10, 0, 10},
        {135.0f, 3, -2, 2},
        // Ends are signed 8-bit numbers: a radius of 200 wraps.
        {0.0f, 200, -56, 0},
        // An angle that is no number puts the end on the centre.
        {std::numeric_limits<float>::quiet_NaN(), 10, 0, 0},
        {std::numeric_limits<float>::infinity(), 10, 0, 0},
    };
    for (const End& end : ends) {
        const Offset offset = blocks::display::segmentEnd(end.degrees, end.radius);
        EXPECT_EQ(int{offset.x}, end.x) << end.degrees << " degrees, radius " << int{end.radius};
        EXPECT_EQ(int{offset.y}, end.y) << end.degrees << " degrees, radius " << int{end.radius};
    }
}

// The glyphs the board's font fixes, byte for byte.
TEST(Font, HasTheBoardsGlyphs) {
    const std::vector<std::pair<int, Glyph>> glyphs{
        {' ', {0x00, 0x00, 0x00, 0x00, 0x00}}, {'!', {0x00, 0x00, 0x6F, 0x00, 0x00}},
        {'0', {0x3E, 0x51, 0x49, 0x45, 0x3E}}, {'A', {0x7E, 0x09, 0x09, 0x09, 0x7E}},
        {'_', {0x40, 0x40, 0x40, 0x40, 0x40}}, {'g', {0x08, 0x54, 0x54, 0x54, 0x38}},
        {167, {0x4A, 0x55, 0x55, 0x55, 0x29}}, {176, {0x06, 0x09, 0x09, 0x06, 0x00}},
        {178, {0x00, 0x1D, 0x17, 0x00, 0x00}}, {179, {0x00, 0x15, 0x1F, 0x00, 0x00}},
        {180, {0x00, 0x02, 0x01, 0x00, 0x00}}, {181, {0x7C, 0x20, 0x20, 0x10, 0x3C}},
        {196, {0x79, 0x14, 0x14, 0x14, 0x79}}, {214, {0x39, 0x44, 0x44, 0x44, 0x39}},
        {220, {0x3D, 0x40, 0x40, 0x40, 0x3D}}, {223, {0x7E, 0x01, 0x49, 0x4E, 0x30}},
        {228, {0x21, 0x54, 0x54, 0x54, 0x79}}, {246, {0x32, 0x48, 0x48, 0x48, 0x32}},
        {252, {0x3A, 0x40, 0x40, 0x20, 0x7A}},
    };
    for (const auto& [character, glyph] : glyphs)
        EXPECT_EQ(blocks::display::glyphFor(static_cast<std::uint8_t>(character)), glyph) << character;
}

TEST(Font, EveryCharacterOfItsOwnHasADistinctGlyphInSevenRows) {
    std::set<Glyph> distinct;
    for (int character = 0; character < 256; ++character) {
        const Glyph& glyph = blocks::display::glyphFor(static_cast<std::uint8_t>(character));
        for (const std::uint8_t column : glyph)
            EXPECT_EQ(column & 0x80, 0) << character;
        distinct.insert(glyph);
    }
    // 95 printable ASCII characters and 13 further Latin-1 characters.
    EXPECT_EQ(distinct.size(), 108u);
}

TEST(Font, OtherBytesAreUnderscoresAndTheNoBreakSpaceIsASpace) {
    EXPECT_EQ(blocks::display::glyphFor(160), blocks::display::glyphFor(' '));
    for (const int character : {0, 7, 10, 31, 127, 128, 159, 161, 177, 200, 255})
        EXPECT_EQ(blocks::display::glyphFor(static_cast<std::uint8_t>(character)),
                  blocks::display::glyphFor('_'))
            << character;
}

} // namespace
} // namespace blocks::test
