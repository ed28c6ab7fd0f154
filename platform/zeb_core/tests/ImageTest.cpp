/*
 * Tests images, their regions of interest and overlays, colours, and images held in a Variant. The
 * common thread is sharing: copies of an image use the same pixels until one is written through
 * data(), while region and overlays belong to each copy. Comparing the addresses from constData()
 * is how the tests see whether pixels are shared.
 */
#include "zeb/core/image/Image.h"

#include "zeb/core/Exception.h"
#include "zeb/core/image/Overlays.h"
#include "zeb/core/variant/Variant.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using zeb::core::Color;
using zeb::core::Line;
using zeb::core::Point;
using zeb::core::Roi;
using zeb::core::image::Format;
using zeb::core::image::Image;
using zeb::core::image::ImageInfo;

struct FormatCase {
    // A plain int, so that the table can also hold 9 and -1, which must give zero channels and the
    // name "Unknown format".
    int format;
    int channels;
    int bytesPerChannel;
    std::string name;
};

TEST(ImageInfoTest, ChannelsFollowTheFormat) {
    const std::vector<FormatCase> cases = {
        {0, 0, 0, "None"},
        {1, 3, 1, "RGB"},
        {2, 3, 1, "BGR"},
        {3, 4, 1, "BGRA"},
        {4, 1, 1, "Gray"},
        {5, 3, 1, "Three-channel"},
        {6, 3, 1, "HSV"},
        {7, 3, 1, "YCbCr"},
        {8, 3, 1, "HLS"},
        {9, 0, 0, "Unknown format"},
        {-1, 0, 0, "Unknown format"},
    };
    for (const FormatCase& c : cases) {
        const ImageInfo info(7, 5, static_cast<Format>(c.format));
        EXPECT_EQ(info.width, 7);
        EXPECT_EQ(info.height, 5);
        EXPECT_EQ(info.channels, c.channels) << c.format;
        EXPECT_EQ(info.bytesPerChannel, c.bytesPerChannel) << c.format;
        // Channel -1 asks for the name of the whole format; an index from 0 asks for a single
        // channel, as below.
        EXPECT_EQ(friendlyName(static_cast<Format>(c.format), -1), c.name);
    }
    EXPECT_EQ(friendlyName(Format::YCbCr, 1), "Cb");
    // Gray has one channel, so index 1 is already past the end.
    EXPECT_EQ(friendlyName(Format::Gray, 1), "Unknown channel");
}

TEST(ImageTest, NewImagesAreZeroFilledAndCopiesShareUntilWritten) {
    Image image(ImageInfo(5, 3, Format::RGB));
    ASSERT_FALSE(image.isNull());
    // Five RGB pixels take 15 bytes, but a row may be padded. Rows are therefore found through
    // step(), and only the first 15 bytes of each are checked.
    EXPECT_GE(image.step(), 15);
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < 15; ++i)
            EXPECT_EQ(image.constData()[row * image.step() + i], 0);
    }
    image.data()[4] = 9;

    Image copy = image;
    EXPECT_EQ(copy.constData(), image.constData());
    // The write gives the copy its own pixels first, so the 9 in the original survives.
    copy.data()[4] = 42;
    EXPECT_NE(copy.constData(), image.constData());
    EXPECT_EQ(image.constData()[4], 9);
    EXPECT_EQ(copy.constData()[4], 42);

    Image alone(ImageInfo(2, 2, Format::Gray));
    // Read through constData(), since data() is the call under test.
    const unsigned char* before = alone.constData();
    EXPECT_EQ(alone.data(), before) << "an image that shares nothing is written in place";
}

TEST(ImageTest, EmptyOrUnknownGeometryGivesANullImageAndHugeOnesAreRefused) {
    EXPECT_TRUE(Image().isNull());
    EXPECT_TRUE(Image(ImageInfo(0, 4, Format::Gray)).isNull());
    EXPECT_TRUE(Image(ImageInfo(4, -1, Format::Gray)).isNull());
    EXPECT_TRUE(Image(ImageInfo(4, 4, Format::None)).isNull());
    // 2^20 * 2^12 pixels of 4 bytes are 2^34 bytes, more than a 32-bit int can count. This throws
    // instead of giving a null image.
    EXPECT_THROW(Image(ImageInfo(1 << 20, 1 << 12, Format::BGRA)), zeb::core::Exception);
}

struct RoiCase {
    std::string what;
    Roi set;
    Roi expected;
};

TEST(ImageTest, RegionOfInterestIsCutToTheImage) {
    // The edges are cut, not just the size: x -3 with width 5 ends at 2, so 0 to 2 remains. A
    // region wholly outside keeps a zero size at the corner (10, 6). In the overflow row 5 +
    // 2147483647 does not fit an int, yet the width must be 10 - 5 = 5.
    const std::vector<RoiCase> cases = {
        {"inside", {2, 1, Color::blue, 3, 2}, {2, 1, Color::blue, 3, 2}},
        {"whole", {0, 0, Color::red, 10, 6}, {0, 0, Color::red, 10, 6}},
        {"past the right and bottom", {8, 4, Color::red, 5, 5}, {8, 4, Color::red, 2, 2}},
        {"before the left and top", {-3, -2, Color::red, 5, 4}, {0, 0, Color::red, 2, 2}},
        {"entirely outside", {20, 20, Color::red, 5, 5}, {10, 6, Color::red, 0, 0}},
        {"negative size", {3, 3, Color::red, -2, 4}, {3, 3, Color::red, 0, 3}},
        {"overflowing size", {5, 1, Color::red, 2147483647, 2147483647}, {5, 1, Color::red, 5, 5}},
    };
    for (const RoiCase& c : cases) {
        Image image(ImageInfo(10, 6, Format::BGRA));
        setRoi(image, c.set);
        const unsigned char* first = nullptr;
        EXPECT_EQ(getRoi(image, &first), c.expected) << c.what;
        // The pointer must match the cut region, not the one that was set; 4 is the number of
        // bytes in a BGRA pixel.
        EXPECT_EQ(first, image.constData() + c.expected.y * image.step() + c.expected.x * 4) << c.what;
    }
}

TEST(ImageTest, WithoutARegionTheWholeImageIsTheRegion) {
    Image image(ImageInfo(4, 3, Format::Gray));
    const unsigned char* first = nullptr;
    EXPECT_EQ(getRoi(image, &first), (Roi{0, 0, Color::red, 4, 3}));
    EXPECT_EQ(first, image.constData());
    // A null image gives an empty region and resets the pointer, which still held the address from
    // the call above.
    EXPECT_EQ(getRoi(Image(), &first), (Roi{0, 0, Color::red, 0, 0}));
    EXPECT_EQ(first, nullptr);
}

TEST(ImageTest, RegionAndOverlaysBelongToEachCopy) {
    Image image(ImageInfo(4, 4, Format::Gray));
    addLine(image, Line{{0, 0}, {3, 3}, Color::green});
    // Takes the first line along; everything added to the copy from here on must not show in the
    // original.
    Image copy = image;
    setRoi(copy, Roi{1, 1, Color::red, 2, 2});
    addLine(copy, Line{{1, 0}, {1, 3}});
    addPoint(copy, Point{2, 2});
    addCircle(copy, zeb::core::Circle{{1, 1}, 1.5f});
    zeb::core::image::SegmentList segments;
    segments.append(zeb::core::image::Segment{4, Color::blue, 1, 1, Color::red, {}, 0, "ball"});
    setSegmentList(copy, segments);

    EXPECT_EQ(getRoi(image).width, 4);
    EXPECT_EQ(getLines(image).size(), 1);
    EXPECT_TRUE(getPoints(image).isEmpty());
    EXPECT_TRUE(getCircles(image).isEmpty());
    EXPECT_TRUE(getSegmentList(image).isEmpty());

    EXPECT_EQ(getRoi(copy).width, 2);
    ASSERT_EQ(getLines(copy).size(), 2);
    EXPECT_EQ(getLines(copy)[0].color, Color::green);
    EXPECT_EQ(getLines(copy)[1].start.color, Color::red) << "points are red unless told";
    EXPECT_EQ(getPoints(copy).size(), 1);
    EXPECT_FLOAT_EQ(getCircles(copy)[0].radius, 1.5f);
    ASSERT_EQ(getSegmentList(copy).size(), 1);
    EXPECT_EQ(getSegmentList(copy)[0].name, "ball");
    // Setting a region or overlays does not count as writing pixels, so both still share them.
    EXPECT_EQ(copy.constData(), image.constData());
}

TEST(ColorTest, ComponentsFromTheTopByteDown) {
    // The bytes are alpha, red, green and blue, from the top down.
    const Color c(0x80102030u);
    EXPECT_EQ(c.getAlpha(), 0x80);
    EXPECT_EQ(c.getRed(), 0x10);
    EXPECT_EQ(c.getGreen(), 0x20);
    EXPECT_EQ(c.getBlue(), 0x30);
    EXPECT_EQ(Color(255, 0, 0), Color::red);
    EXPECT_EQ(Color::red.value(), 4294901760u);
    // Alpha takes part in the comparison: a fully transparent red is not the opaque one.
    EXPECT_NE(Color(255, 0, 0, 0), Color::red);
    Color changed = Color::black;
    changed.setGreen(300);
    // 300 is 0x12C, of which 0x2C stays in the green byte; the other components are untouched.
    EXPECT_EQ(changed.value(), 0xFF002C00u) << "a component keeps its low byte only";
    EXPECT_EQ(Color().value(), 0u);
}

TEST(ImageVariantTest, AVariantHoldsAnImageSharingItsPixels) {
    Image image(ImageInfo(3, 3, Format::HSV));
    const zeb::core::variant::Variant value(image);
    bool ok = false;
    const Image held = value.toImage(&ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(held.constData(), image.constData());
    // A number is not converted to an image: the result is null and the flag, true until now, is
    // cleared.
    EXPECT_TRUE(zeb::core::variant::Variant(5).toImage(&ok).isNull());
    EXPECT_FALSE(ok);
}

} // namespace
