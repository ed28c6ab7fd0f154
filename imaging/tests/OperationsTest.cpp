/*
 * Checks the image operations of zeb::cv on small images: channel minimum, maximum and mean,
 * thresholds, range masks, region copies, halved sums, mirroring and transposing. The images come
 * from helpers in ImageTesting.h, either with their samples written out or filled from a seed.
 * Results are compared with literal samples or with a plain loop that restates the rule pixel by
 * pixel. Loops over a result made from a region add the region's corner to reach the source pixel.
 * Refusals are checked by what the call returns and by the lines a LogLines object holds
 * afterwards.
 */
#include "zeb/cv/Operations.h"

#include "ImageTesting.h"
#include "zeb/core/variant/Math.h"
#include "zeb/core/variant/Variant.h"
#include "zeb/cv/Init.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace imaging_testing;
using zeb::core::Color;
using zeb::core::Roi;
using zeb::core::Vector;

// An HSV image of one row whose hues are given; saturation and value 200.
Image hueRow(const std::vector<int>& hues) {
    std::vector<int> bytes;
    for (int h : hues)
        bytes.insert(bytes.end(), {h, 200, 200});
    return imageOf(static_cast<int>(hues.size()), 1, Format::HSV, bytes);
}

// Both ends belong to the range: range(250, 255) has six values. With from above to the result is
// empty.
std::vector<int> range(int from, int to) {
    std::vector<int> values;
    for (int v = from; v <= to; ++v)
        values.push_back(v);
    return values;
}

// A hue is circular, so for values on both sides of zero the minimum can be the larger number:
// hues 250 to 255 and 0 to 5 are reported as 250 to 5.
TEST(MinMaxTest, HueClustersAroundZeroWrap) {
    struct Case {
        Format format;
        std::vector<int> hues;
        int min;
        int max;
    };
    std::vector<int> straddling = range(250, 255);
    const std::vector<int> low = range(0, 5);
    straddling.insert(straddling.end(), low.begin(), low.end());
    // The hues 0 and 128 lie half a circle apart and are reported without wrapping. The RGB row
    // has the same bytes as the straddling rows and yields plain 0 and 255, because its first
    // channel is no hue.
    const std::vector<Case> cases = {
        {Format::HSV, straddling, 250, 5},      {Format::HLS, straddling, 250, 5},
        {Format::HSV, range(10, 100), 10, 100}, {Format::HSV, {0, 128}, 0, 128},
        {Format::RGB, straddling, 0, 255},
    };
    for (const Case& c : cases) {
        Image image = hueRow(c.hues);
        // hueRow marks its image as HSV; building it again from the raw samples puts the same
        // bytes under the format of the case, without a colour conversion.
        image = imageOf(image.info().width, 1, c.format, samplesOf(image));
        // Five entries of 9 go in, so the sizes and values checked below must have been written by
        // minmax.
        Vector<int> min(5, 9), max(5, 9);
        zeb::cv::minmax(image, min, max);
        ASSERT_EQ(min.size(), 3) << "entries beyond the channels are dropped";
        ASSERT_EQ(max.size(), 3);
        EXPECT_EQ(min[0], c.min) << friendlyName(c.format, -1);
        EXPECT_EQ(max[0], c.max) << friendlyName(c.format, -1);
        EXPECT_EQ(min[1], 200);
        EXPECT_EQ(max[2], 200);
    }
}

TEST(MinMaxTest, MeasuresTheRegionChannelByChannel) {
    Image image = randomImage(13, 9, Format::RGB, 4);
    setRoi(image, Roi{2, 3, Color::red, 7, 4});
    Vector<int> min, max;
    zeb::cv::minmax(image, min, max);
    std::vector<int> naiveMin(3, 255), naiveMax(3, 0);
    for (int y = 3; y < 7; ++y)
        for (int x = 2; x < 9; ++x)
            for (int c = 0; c < 3; ++c) {
                naiveMin[c] = std::min(naiveMin[c], sample(image, x, y, c));
                naiveMax[c] = std::max(naiveMax[c], sample(image, x, y, c));
            }
    EXPECT_EQ(std::vector<int>(min.begin(), min.end()), naiveMin);
    EXPECT_EQ(std::vector<int>(max.begin(), max.end()), naiveMax);

    Vector<int> grayMin(5), grayMax;
    zeb::cv::minmax(imageOf(3, 1, Format::Gray, {7, 3, 9}), grayMin, grayMax);
    EXPECT_EQ(grayMin, Vector<int>({3}));
    EXPECT_EQ(grayMax, Vector<int>({9}));
}

// The division drops the fraction: gray gives (1 + 2 + 2) / 3 = 1, and the third RGB channel gives
// (255 + 254) / 2 = 254.
TEST(MeanTest, TruncatedMeanPerChannel) {
    EXPECT_EQ(zeb::cv::mean(imageOf(3, 1, Format::Gray, {1, 2, 2})), Vector<unsigned char>({1}));
    EXPECT_EQ(zeb::cv::mean(imageOf(2, 1, Format::RGB, {0, 10, 255, 1, 11, 254})),
              Vector<unsigned char>({0, 10, 254}));
    // BGRA pixels are four bytes: alpha takes no part and shifts nothing.
    EXPECT_EQ(zeb::cv::mean(imageOf(2, 1, Format::BGRA, {10, 20, 30, 0, 30, 40, 50, 0})),
              Vector<unsigned char>({20, 30, 40}));
    Vector<int> min, max;
    zeb::cv::minmax(imageOf(2, 1, Format::BGRA, {10, 20, 30, 0, 30, 40, 50, 255}), min, max);
    EXPECT_EQ(max, Vector<int>({30, 40, 50}));
}

struct ThresholdCase {
    std::string what;
    bool lessThan;
    int threshold;
    int value;
    std::vector<int> expected; // for the samples 0, 10, 100, 254, 255
};

// The comparison is strict: a sample equal to the threshold stays, as 100 does for both functions.
// Threshold and value are brought into 0 to 255. A threshold of 300 acts as 255, so thresholdLT
// replaces 254 but not 255; a value of -5 is written as 0 and 999 as 255.
TEST(ThresholdTest, ReplacesSamplesBeyondTheClampedThreshold) {
    const std::vector<ThresholdCase> cases = {
        {"LT", true, 100, 7, {7, 7, 100, 254, 255}},
        {"LT above 255 is 255", true, 300, 1, {1, 1, 1, 1, 255}},
        {"LT negative value is 0", true, 50, -5, {0, 0, 100, 254, 255}},
        {"LT value above 255", true, 50, 999, {255, 255, 100, 254, 255}},
        {"GT", false, 100, 7, {0, 10, 100, 7, 7}},
        {"GT negative threshold is 0", false, -3, 1, {0, 1, 1, 1, 1}},
    };
    for (const ThresholdCase& c : cases) {
        const Image source = imageOf(5, 1, Format::Gray, {0, 10, 100, 254, 255});
        const Image result = c.lessThan ? zeb::cv::thresholdLT(source, c.threshold, c.value)
                                        : zeb::cv::thresholdGT(source, c.threshold, c.value);
        EXPECT_EQ(samplesOf(result), c.expected) << c.what;
    }
    const Image rgb = zeb::cv::thresholdLT(imageOf(1, 1, Format::RGB, {5, 50, 150}), 100, 0);
    EXPECT_EQ(samplesOf(rgb), std::vector<int>({0, 0, 150}));

    LogLines log;
    EXPECT_TRUE(zeb::cv::thresholdGT(randomImage(2, 2, Format::BGRA, 1), 1, 1).isNull());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"zeb::cv::threshold : unsupported image format"});
}

// The mask of a row of HSV pixels of these hues, and saturation and value 100.
std::vector<int> hueMask(const std::vector<int>& hues, Vector<int> lower, Vector<int> upper,
                         Format format = Format::HSV) {
    // The other two channels are 200 as hueRow sets them, so bounds of 0 to 255 on them exclude
    // nothing and the mask depends on the first channel alone.
    Image image = hueRow(hues);
    image = imageOf(image.info().width, 1, format, samplesOf(image));
    return samplesOf(zeb::cv::inRange(image, lower, upper));
}

TEST(InRangeTest, HueIntervalsAroundZeroWrap) {
    const std::vector<int> hues = range(0, 255);
    std::vector<int> expected(256, 0);
    for (int h = 0; h <= 20; ++h)
        expected[h] = 255;
    for (int h = 236; h <= 255; ++h)
        expected[h] = 255;
    // Three spellings of one interval: hue bounds outside the byte range are taken modulo 256, so
    // -20 means 236 and 276 means 20.
    EXPECT_EQ(hueMask(hues, {-20, 0, 0}, {20, 255, 255}), expected);
    EXPECT_EQ(hueMask(hues, {236, 0, 0}, {20, 255, 255}), expected);
    EXPECT_EQ(hueMask(hues, {236, 0, 0}, {276, 255, 255}), expected);
    EXPECT_EQ(hueMask(hues, {236, 0, 0}, {20, 255, 255}, Format::HLS), expected);

    std::vector<int> plain(256, 0);
    for (int h = 30; h <= 40; ++h)
        plain[h] = 255;
    EXPECT_EQ(hueMask(hues, {30, 0, 0}, {40, 255, 255}), plain);
    // Without a hue, lower above upper holds nothing.
    EXPECT_EQ(hueMask(hues, {236, 0, 0}, {20, 255, 255}, Format::RGB), std::vector<int>(256, 0));
}

// A sample of 0 is treated as 1 against the lower bound, so a lower bound of 1 still holds it and
// 2 does not. At an upper bound of 0 the formats differ: gray 0 is outside the bounds 0 to 0,
// whereas the RGB pixel of zeros is held although two of its upper bounds are 0.
TEST(InRangeTest, ASampleZeroCountsAsOne) {
    struct Case {
        std::string what;
        Format format;
        std::vector<int> pixel;
        Vector<int> lower;
        Vector<int> upper;
        int expected;
    };
    // One channel outside its bounds clears the whole pixel: 50 against 0 to 10 gives mask 0.
    // Bounds beyond 255 act as 255, so the sample 255 satisfies a lower bound of 300 as well as an
    // upper bound of 400.
    const std::vector<Case> cases = {
        {"gray lower 0", Format::Gray, {0}, {0}, {10}, 255},
        {"gray lower 1", Format::Gray, {0}, {1}, {10}, 255},
        {"gray lower 2", Format::Gray, {0}, {2}, {10}, 0},
        {"gray upper 0", Format::Gray, {0}, {0}, {0}, 0},
        {"gray inside", Format::Gray, {10}, {10}, {10}, 255},
        {"gray above", Format::Gray, {11}, {0}, {10}, 0},
        {"rgb zeros", Format::RGB, {0, 0, 0}, {0, 1, -4}, {0, 0, 3}, 255},
        {"rgb one channel out", Format::RGB, {5, 5, 50}, {0, 0, 0}, {10, 10, 10}, 0},
        {"rgb bounds above 255", Format::RGB, {255, 255, 255}, {255, 300, 0}, {400, 255, 255}, 255},
    };
    for (const Case& c : cases) {
        const Image source = imageOf(1, 1, c.format, c.pixel);
        const Image mask = zeb::cv::inRange(source, c.lower, c.upper);
        ASSERT_EQ(mask.info().format, Format::Gray) << c.what;
        EXPECT_EQ(sample(mask, 0, 0), c.expected) << c.what;
    }
}

TEST(InRangeTest, RefusesBoundsThatDoNotFit) {
    struct Case {
        Image image;
        Vector<int> lower;
        Vector<int> upper;
        std::string line;
    };
    const std::vector<Case> cases = {
        {randomImage(2, 2, Format::RGB, 1), {1, 2}, {1, 2, 3}, "zeb::cv::inRange : lower wrong size"},
        {randomImage(2, 2, Format::RGB, 1), {1, 2, 3}, {1}, "zeb::cv::inRange : upper wrong size"},
        {randomImage(2, 2, Format::BGRA, 1),
         {1, 2, 3, 4},
         {1, 2, 3, 4},
         "zeb::cv::inRange : unsupported image format"},
    };
    for (const Case& c : cases) {
        LogLines log;
        EXPECT_TRUE(zeb::cv::inRange(c.image, c.lower, c.upper).isNull());
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
    }
}

TEST(CopyRoiTest, CopiesThreeChannelRegionsAndKeepsOtherImagesWhole) {
    Image rgb = randomImage(9, 7, Format::RGB, 8);
    // Equal data pointers mean that the pixels are shared, not copied. That holds without a region
    // and also for a region that covers the whole image.
    EXPECT_EQ(zeb::cv::copyRoi(rgb).constData(), rgb.constData());
    setRoi(rgb, Roi{0, 0, Color::red, 9, 7});
    EXPECT_EQ(zeb::cv::copyRoi(rgb).constData(), rgb.constData());
    setRoi(rgb, Roi{4, 2, Color::red, 5, 3});
    const Image region = zeb::cv::copyRoi(rgb);
    ASSERT_EQ(region.info(), ImageInfo(5, 3, Format::RGB));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(sample(region, x, y, c), sample(rgb, x + 4, y + 2, c));

    // A gray image keeps its full width of 9 although a 2 by 2 region is set: copyRoi returns the
    // input's own pixels and logs a line instead of returning a null image.
    Image gray = randomImage(9, 7, Format::Gray, 8);
    setRoi(gray, Roi{1, 1, Color::red, 2, 2});
    LogLines log;
    const Image whole = zeb::cv::copyRoi(gray);
    EXPECT_EQ(whole.constData(), gray.constData());
    EXPECT_EQ(whole.info().width, 9);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"zeb::cv::copyRoi: unsupported image format"});
}

// Halves go to the even neighbour: 1 + 2 gives 1.5 and so 2, 2 + 3 gives 2.5 and also 2, and 100 +
// 101 gives 100. The pair 255 + 255 stays 255 rather than wrapping.
TEST(AdditionTest, HalvedSumRoundedToEven) {
    const Image a = imageOf(6, 1, Format::Gray, {0, 1, 2, 255, 3, 100});
    const Image b = imageOf(6, 1, Format::Gray, {0, 2, 3, 255, 4, 101});
    EXPECT_EQ(samplesOf(zeb::cv::addition(a, b)), std::vector<int>({0, 2, 2, 255, 4, 100}));
    const Image rgb = randomImage(11, 5, Format::RGB, 9);
    EXPECT_EQ(samplesOf(zeb::cv::addition(rgb, rgb)), samplesOf(rgb));

    const zeb::core::variant::Variant sum =
        zeb::cv::imageAddition(zeb::core::variant::Variant(a), zeb::core::variant::Variant(b));
    EXPECT_EQ(samplesOf(sum.toImage()), std::vector<int>({0, 2, 2, 255, 4, 100}));
}

TEST(AdditionTest, ServesTheValueArithmeticOfImagesOnceTheLibraryIsInitialised) {
    using zeb::core::variant::Math;
    using zeb::core::variant::Variant;
    // init() comes first, so that Math can add images through the addition of zeb::cv.
    zeb::cv::init();
    const Image a = imageOf(2, 1, Format::Gray, {10, 20});
    const Image b = imageOf(2, 1, Format::Gray, {30, 21});
    bool ok = false;
    const Variant sum = Math::singleton().addition(Variant(a), Variant(b), &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(samplesOf(sum.toImage()), std::vector<int>({20, 20}));
    EXPECT_TRUE(Math::singleton().addition(Variant(a), Variant(3), &ok).isEmpty());
    EXPECT_FALSE(ok);
}

TEST(AdditionTest, ARegionAddsTheSameRectangleOfBoth) {
    Image a = randomImage(8, 6, Format::RGB, 1);
    const Image b = randomImage(8, 6, Format::RGB, 2);
    // Only the first image carries a region; the rectangle at (3, 2) is read from both images, b
    // included.
    setRoi(a, Roi{3, 2, Color::red, 4, 3});
    const Image sum = zeb::cv::addition(a, b);
    ASSERT_EQ(sum.info(), ImageInfo(4, 3, Format::RGB));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            for (int c = 0; c < 3; ++c) {
                const int total = sample(a, x + 3, y + 2, c) + sample(b, x + 3, y + 2, c);
                // Half to even in integers: an odd total loses its half in the division, and 1 is
                // added back when total % 4 is 3. A total of 5 gives 2, and 7 gives 3 + 1 = 4.
                ASSERT_EQ(sample(sum, x, y, c), total / 2 + (total % 4 == 3 ? 1 : 0));
            }
}

TEST(AdditionTest, RefusesImagesThatDiffer) {
    struct Case {
        Image a;
        Image b;
        std::string line;
    };
    // The comparison covers the size and also the channel order, RGB against BGR. Two BGRA images
    // of one size pass it and are refused for their format, with another line.
    const std::vector<Case> cases = {
        {randomImage(3, 3, Format::RGB, 1), randomImage(3, 4, Format::RGB, 1),
         "zeb::cv::addition: images differ in format or size"},
        {randomImage(3, 3, Format::RGB, 1), randomImage(3, 3, Format::BGR, 1),
         "zeb::cv::addition: images differ in format or size"},
        {randomImage(3, 3, Format::BGRA, 1), randomImage(3, 3, Format::BGRA, 1),
         "zeb::cv::addition: unsupported image format"},
    };
    for (const Case& c : cases) {
        LogLines log;
        EXPECT_TRUE(zeb::cv::addition(c.a, c.b).isNull());
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
    }
}

TEST(MirrorTest, MirrorsAndTransposesTheRegion) {
    using Transform = Image (*)(const Image&);
    // The transforms are described backwards, from a result pixel to the source pixel it shows, so
    // that one loop over the result checks each of its samples once.
    struct Case {
        std::string name;
        Transform transform;
        // Where the source pixel of result pixel (x, y) lies, in a region of w × h.
        std::function<std::pair<int, int>(int x, int y, int w, int h)> from;
        bool swapsSize;
    };
    const std::vector<Case> cases = {
        {"horizontal", zeb::cv::mirrorHorizontal,
         [](int x, int y, int, int h) {
             // mirrorHorizontal turns the rows upside down: in a region 5 high, result row 0 shows
             // source row 4. Columns stay.
             return std::pair{x, h - 1 - y};
         },
         false},
        {"vertical", zeb::cv::mirrorVertical,
         [](int x, int y, int w, int) {
             return std::pair{w - 1 - x, y};
         },
         false},
        {"both", zeb::cv::mirrorHorizontalAndVertical,
         [](int x, int y, int w, int h) {
             return std::pair{w - 1 - x, h - 1 - y};
         },
         false},
        {"transpose", zeb::cv::transpose,
         [](int x, int y, int, int) {
             return std::pair{y, x};
         },
         true},
    };
    for (const Case& c : cases)
        for (Format format : {Format::Gray, Format::RGB}) {
            Image source = randomImage(11, 7, format, 3);
            setRoi(source, Roi{2, 1, Color::red, 6, 5});
            const Image result = c.transform(source);
            const int w = c.swapsSize ? 5 : 6;
            const int h = c.swapsSize ? 6 : 5;
            ASSERT_EQ(result.info(), ImageInfo(w, h, format)) << c.name;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    for (int ch = 0; ch < source.info().channels; ++ch) {
                        // The mapping takes the region's own 6 by 5, also for the transposed 5 by
                        // 6 result. Its answer is relative to the region, hence the offset (2, 1)
                        // on the source.
                        const auto [sx, sy] = c.from(x, y, 6, 5);
                        ASSERT_EQ(sample(result, x, y, ch), sample(source, sx + 2, sy + 1, ch)) << c.name;
                    }
        }
}

TEST(MirrorTest, FourChannelImagesAreRefused) {
    LogLines log;
    EXPECT_TRUE(zeb::cv::mirrorVertical(randomImage(3, 3, Format::BGRA, 1)).isNull());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(zeb::cv::transpose(randomImage(3, 3, Format::BGRA, 1)).isNull());
    EXPECT_EQ(log.lines().size(), 1u) << "transpose refuses without a line";
}

} // namespace
