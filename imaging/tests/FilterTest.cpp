/*
 * Checks the image filters mainly by comparing them with slow loops over the same pixels. Sources
 * are random but seeded, so a failure repeats, and several carry a region of interest away from
 * (0, 0), which exposes a forgotten offset. The pixel tests first assert the size of the result,
 * because their loops read by that size. Refusals show as a null image, as an uncomputed result or
 * as a line in the core log, which LogLines collects while it lives.
 */
#include "zeb/cv/Filter.h"

#include "ImageTesting.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace imaging_testing;
using zeb::core::Color;
using zeb::core::Roi;
using zeb::core::Size;
namespace filter = zeb::cv::filter;

// The used size is the window the filter really covers: mask / 2 pixels on either side of a
// centre, or 2 * (n / 2) + 1 in whole numbers. So 4 becomes 5, 6 becomes 7, 0 becomes 1, and odd
// sizes stay.
struct RankCase {
    Size mask;
    int usedWidth;
    int usedHeight;
};

TEST(RankFilterTest, MinimumAndMaximumOverTheMaskAgreeWithANaiveLoop) {
    const std::vector<RankCase> cases = {
        {{1, 1}, 1, 1}, {{3, 3}, 3, 3}, {{4, 4}, 5, 5}, {{2, 6}, 3, 7}, {{7, 1}, 7, 1}, {{0, 3}, 1, 3},
    };
    for (const RankCase& c : cases)
        for (Format format : {Format::Gray, Format::RGB}) {
            Image source = randomImage(23, 17, format, 21);
            setRoi(source, Roi{3, 2, Color::red, 15, 12});
            const Image low = filter::min(source, c.mask);
            const Image high = filter::max(source, c.mask);
            // The window must fit inside the region at each position, so a side loses the used
            // size less one. Mask 2 x 6 gives 15 - 3 + 1 = 13 by 12 - 7 + 1 = 6.
            const int width = 15 - c.usedWidth + 1;
            const int height = 12 - c.usedHeight + 1;
            ASSERT_EQ(low.info(), ImageInfo(width, height, format));
            ASSERT_EQ(high.info(), low.info());
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    for (int ch = 0; ch < source.info().channels; ++ch) {
                        int smallest = 255, largest = 0;
                        for (int j = 0; j < c.usedHeight; ++j)
                            for (int i = 0; i < c.usedWidth; ++i) {
                                // Result pixel (x, y) belongs to the window whose top left corner,
                                // not centre, is there; 3 and 2 are the region's offset.
                                const int s = sample(source, 3 + x + i, 2 + y + j, ch);
                                smallest = std::min(smallest, s);
                                largest = std::max(largest, s);
                            }
                        ASSERT_EQ(sample(low, x, y, ch), smallest) << c.mask.width << "x" << c.mask.height;
                        ASSERT_EQ(sample(high, x, y, ch), largest) << c.mask.width << "x" << c.mask.height;
                    }
        }
}

// The used size is what counts, and a size equal to the region is already too large: 4 x 4 acts as
// 5 x 5, which is refused on a 5 x 5 region but leaves 2 x 2 on 6 x 6.
TEST(RankFilterTest, TheMaskMustBeSmallerThanTheRegion) {
    struct Case {
        Size region;
        Size mask;
        Size result; // 0 x 0: the null image
    };
    // 6 x 1 fails through its width alone, which acts as 7. Negative sides are refused, unlike the
    // 0 that the test above accepts as 1.
    const std::vector<Case> cases = {
        {{5, 5}, {4, 4}, {0, 0}}, {{6, 6}, {4, 4}, {2, 2}},  {{6, 6}, {5, 5}, {2, 2}},
        {{6, 6}, {6, 1}, {0, 0}}, {{6, 6}, {-3, 3}, {0, 0}}, {{6, 6}, {3, -2}, {0, 0}},
    };
    for (const Case& c : cases) {
        const Image source = randomImage(c.region.width, c.region.height, Format::Gray, 1);
        const Image result = filter::min(source, c.mask);
        EXPECT_EQ(result.isNull(), c.result.width == 0) << c.mask.width << "x" << c.mask.height;
        EXPECT_EQ(result.info().width, c.result.width);
        EXPECT_EQ(result.info().height, c.result.height);
    }
    // Four channels: the right size, nothing computed.
    const Image bgra = filter::max(randomImage(8, 8, Format::BGRA, 1), Size{3, 3});
    EXPECT_EQ(bgra.info(), ImageInfo(6, 6, Format::BGRA));
    EXPECT_EQ(samplesOf(bgra), std::vector<int>(6 * 6 * 4, 0));
}

TEST(RankFilterTest, TheBaseFilterHasNoForms) {
    const filter::Filter base;
    unsigned char pixel = 0;
    EXPECT_EQ(base.filterC1(&pixel, 1, &pixel, 1, 1, 1, 1, 1, 0, 0), -2);
    EXPECT_EQ(base.filterC3(&pixel, 1, &pixel, 1, 1, 1, 1, 1, 0, 0), -2);
}

TEST(ReplicateBorderTest, PixelsOutsideTakeTheNearestRegionPixel) {
    struct Case {
        Size kernel;
        zeb::core::Point anchor;
    };
    const std::vector<Case> cases = {{{3, 3}, {1, 1}}, {{4, 2}, {3, 0}}, {{1, 5}, {0, 4}}, {{1, 1}, {0, 0}}};
    for (const Case& c : cases)
        for (Format format : {Format::Gray, Format::RGB}) {
            Image source = randomImage(14, 12, format, 5);
            setRoi(source, Roi{2, 1, Color::red, 10, 10});
            const Image result = filter::replicateBorder(source, filter::Kernel{c.kernel, c.anchor});
            ASSERT_EQ(result.info(), ImageInfo(10 + c.kernel.width - 1, 10 + c.kernel.height - 1, format));
            for (int y = 0; y < result.info().height; ++y)
                for (int x = 0; x < result.info().width; ++x)
                    for (int ch = 0; ch < source.info().channels; ++ch) {
                        // Take off the border, cut to the region's 0 to 9, then add the region's
                        // offset. With anchor.x 3, column 0 gives -3, cut to 0, and reads source
                        // column 2; column 12 gives 9 and reads column 11.
                        const int sx = std::clamp(x - c.anchor.x, 0, 9) + 2;
                        const int sy = std::clamp(y - c.anchor.y, 0, 9) + 1;
                        ASSERT_EQ(sample(result, x, y, ch), sample(source, sx, sy, ch));
                    }
        }
}

// An anchor has to lie within 0 to size - 1 on both axes: 3 is one too far for width 3, -1 comes
// before the start, and a kernel of width 0 has no valid anchor.
TEST(ReplicateBorderTest, RefusesWhatItCannotPlace) {
    EXPECT_TRUE(filter::replicateBorder(randomImage(4, 4, Format::BGRA, 1), {{3, 3}, {1, 1}}).isNull());
    for (const filter::Kernel& kernel :
         {filter::Kernel{{3, 3}, {3, 1}}, filter::Kernel{{3, 3}, {1, -1}}, filter::Kernel{{0, 3}, {0, 1}}}) {
        LogLines log;
        EXPECT_TRUE(filter::replicateBorder(randomImage(4, 4, Format::Gray, 1), kernel).isNull());
        EXPECT_EQ(log.lines(),
                  std::vector<std::string>{"zeb::cv::filter::replicateBorder: anchor outside the kernel"});
    }
}

// The Sobel response at (x, y) of an image read through `at`, saturated.
template <class At> int sobelResponse(bool horizontal, At at, int x, int y) {
    // Row above minus row below: the sum is positive where the image is brighter above.
    static const int horizontalKernel[3][3] = {{1, 2, 1}, {0, 0, 0}, {-1, -2, -1}};
    // Right column minus left column: the sum is positive where the image is brighter on the
    // right.
    static const int verticalKernel[3][3] = {{-1, 0, 1}, {-2, 0, 2}, {-1, 0, 1}};
    int sum = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            sum += (horizontal ? horizontalKernel : verticalKernel)[j][i] * at(x + i - 1, y + j - 1);
    // A negative sum becomes 0, so each kernel marks edges of one polarity only; strong edges stop
    // at 255.
    return std::clamp(sum, 0, 255);
}

TEST(SobelTest, AgreesWithTheKernelsLaidOnThePixels) {
    for (bool horizontal : {true, false})
        for (Format format : {Format::Gray, Format::RGB})
            for (bool replicate : {true, false}) {
                Image source = randomImage(13, 11, format, 17);
                setRoi(source, Roi{2, 3, Color::red, 8, 6});
                const Image result = horizontal ? filter::sobelHoriz3x3(source, replicate)
                                                : filter::sobelVert3x3(source, replicate);
                // With the border the region, without it the whole image less its edge.
                const int width = replicate ? 8 : 11;
                const int height = replicate ? 6 : 9;
                ASSERT_EQ(result.info(), ImageInfo(width, height, format));
                for (int ch = 0; ch < source.info().channels; ++ch) {
                    auto at = [&](int x, int y) {
                        if (replicate)
                            return sample(source, std::clamp(x, 0, 7) + 2, std::clamp(y, 0, 5) + 3, ch);
                        // Result pixel (0, 0) is centred on source pixel (1, 1). The kernel's x =
                        // -1 therefore reads column 0, and no clamping is needed.
                        return sample(source, x + 1, y + 1, ch);
                    };
                    for (int y = 0; y < height; ++y)
                        for (int x = 0; x < width; ++x)
                            ASSERT_EQ(sample(result, x, y, ch), sobelResponse(horizontal, at, x, y))
                                << (horizontal ? "horizontal" : "vertical") << " at " << x << "," << y;
                }
            }
}

TEST(SobelTest, ResponsesMarkEdgesOfTheirDirection) {
    // Bright below row 2: a horizontal edge; bright right of column 2: a vertical one.
    std::vector<int> below, right;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            below.push_back(y >= 2 ? 0 : 100);
            right.push_back(x >= 2 ? 100 : 0);
        }
    // Rows 0 and 1 of this image hold 100, the others 0. At (2, 1) the row above is bright and the
    // row below dark, so the sum is (1 + 2 + 1) * 100 = 400, cut to 255.
    EXPECT_EQ(sample(filter::sobelHoriz3x3(imageOf(5, 5, Format::Gray, below), true), 2, 1), 255);
    EXPECT_EQ(sample(filter::sobelHoriz3x3(imageOf(5, 5, Format::Gray, right), true), 2, 1), 0);
    EXPECT_EQ(sample(filter::sobelVert3x3(imageOf(5, 5, Format::Gray, right), true), 1, 2), 255);
    EXPECT_EQ(sample(filter::sobelVert3x3(imageOf(5, 5, Format::Gray, below), true), 1, 2), 0);
}

TEST(SobelTest, SmallWorkingImagesAreRefused) {
    const Image small = randomImage(3, 3, Format::Gray, 1);
    // The replicated border makes a 5 x 5 working image out of 3 x 3, which is large enough and
    // shrinks back to 3 x 3.
    EXPECT_EQ(filter::sobelHoriz3x3(small, true).info(), ImageInfo(3, 3, Format::Gray));
    struct Case {
        bool horizontal;
        Image image;
        std::string line;
    };
    const std::vector<Case> cases = {
        {true, small, "sobelHoriz3x3: source image to small: 3x3"},
        {false, randomImage(8, 3, Format::RGB, 1), "sobelVert3x3: source image to small: 8x3"},
    };
    for (const Case& c : cases) {
        LogLines log;
        const Image result =
            c.horizontal ? filter::sobelHoriz3x3(c.image, false) : filter::sobelVert3x3(c.image, false);
        EXPECT_EQ(result.info(), c.image.info()) << "the working image's geometry, not computed";
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
    }
    EXPECT_TRUE(filter::sobelVert3x3(randomImage(8, 8, Format::BGRA, 1), false).isNull());
}

TEST(FilterSelectionTest, TypesSelectTheirFilter) {
    const Image source = randomImage(9, 8, Format::Gray, 4);
    // Equal pixel pointers show that the result shares the source's pixels instead of copying
    // them.
    EXPECT_EQ(filter::filter(source, filter::NoFilter, true).constData(), source.constData());
    EXPECT_EQ(samplesOf(filter::filter(source, filter::SobelHorizontal, true)),
              samplesOf(filter::sobelHoriz3x3(source, true)));
    EXPECT_EQ(samplesOf(filter::filter(source, filter::SobelVertical, false)),
              samplesOf(filter::sobelVert3x3(source, false)));

    // The collector starts after the valid calls, so the one expected line can only come from the
    // unknown type.
    LogLines log;
    EXPECT_TRUE(filter::filter(source, static_cast<filter::PredefindedFilter_t>(7), true).isNull());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"zeb::cv::filter::filter: undefinded filter type 7"});

    const std::vector<std::pair<int, std::string>> names = {{0, "Undefined filter"},
                                                            {1, "SobelHoriz3x3"},
                                                            {2, "SobelVert3x3"},
                                                            {3, "Undefined filter"},
                                                            {-1, "Undefined filter"}};
    for (const auto& [type, name] : names)
        EXPECT_EQ(filter::friendlyName(static_cast<filter::PredefindedFilter_t>(type)), name);
    EXPECT_TRUE(zeb::cv::canny(source, 10, 20).isNull());
}

} // namespace
