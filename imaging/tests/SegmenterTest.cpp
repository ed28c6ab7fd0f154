/*
 * Checks the Segmenter, which turns an RGB image and a table of defined colour segments into one
 * reported entry per loaded segment. Pixels go to the first segment that accepts them, neighbours
 * of one segment form runs, short runs are dropped, and runs sharing a column in adjacent rows
 * join into regions. referenceRegions applies these rules by a plain flood fill, and
 * expectLikeReference compares it with the Segmenter on random scenes. The other tests fix single
 * rules with hand-drawn images. The table is set first; the result is read from the overlay list
 * of the image that doSegmentation returns.
 */
#include "zeb/cv/Segmenter.h"

#include "zeb/core/image/Image.h"
#include "zeb/core/image/Overlays.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using zeb::core::Color;
using zeb::core::image::Format;
using zeb::core::image::Image;
using zeb::core::image::ImageInfo;
using zeb::core::image::SegmentList;
using zeb::cv::Segment;
using zeb::cv::Segmenter;

// The colours lie far enough apart for the random scenes: noise of 12 and a dilation of 2 keep the
// values near 20 within 6 to 34 and those near 200 within 186 to 214.
const Color kRed(200, 20, 20);
const Color kGreen(20, 200, 20);
const Color kBlue(20, 20, 200);
const Color kBackground(0, 0, 0);

Image rgbImage(int width, int height, Color fill = kBackground) {
    Image image(ImageInfo(width, height, Format::RGB));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // step() is the distance between rows in bytes, so the address stays right for rows
            // longer than 3 * width.
            unsigned char* pixel = image.data() + y * image.step() + 3 * x;
            pixel[0] = static_cast<unsigned char>(fill.getRed());
            pixel[1] = static_cast<unsigned char>(fill.getGreen());
            pixel[2] = static_cast<unsigned char>(fill.getBlue());
        }
    }
    return image;
}

// There is no clipping: the rectangle has to lie inside the image, and the image must have three
// bytes per pixel.
void paint(Image& image, int x, int y, int width, int height, Color colour) {
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) {
            unsigned char* pixel = image.data() + row * image.step() + 3 * column;
            pixel[0] = static_cast<unsigned char>(colour.getRed());
            pixel[1] = static_cast<unsigned char>(colour.getGreen());
            pixel[2] = static_cast<unsigned char>(colour.getBlue());
        }
    }
}

// A defined segment that accepts exactly this colour and has it as its mean.
Segment exactly(Color colour, const std::string& name) {
    Segment segment;
    segment.setName(name);
    segment.addColor(colour);
    // Has to follow addColor, which writes the mean itself.
    segment.setMeanColor(colour); // opaque, as the image's colours
    return segment;
}

zeb::cv::SegmentList definedList(std::initializer_list<Segment> segments) {
    zeb::cv::SegmentList list;
    for (const Segment& segment : segments)
        list.append(segment);
    return list;
}

SegmentList segmentsOf(Segmenter& segmenter, const Image& image) {
    const Image result = segmenter.doSegmentation(image);
    EXPECT_FALSE(result.isNull());
    return zeb::core::image::getSegmentList(result);
}

// --- An independent reference: every pixel classified, runs cut at the shortest
// length, regions grown by a flood fill over the pixels of the kept runs.
struct ReferenceRegion {
    int segment = 0;
    std::uint64_t size = 0;
    std::uint64_t sumX = 0;
    std::uint64_t sumY = 0;
    int runs = 0;
};

// The first defined segment whose sets accept the pixel in every channel it tests.
int referenceClass(const zeb::cv::SegmentList& defined, const unsigned char* pixel) {
    // A channel that is not tested accepts any value, so a segment with all channels off takes
    // every pixel that reaches it. The result -1 stands for a pixel that no segment accepts.
    for (qsizetype k = 0; k < defined.size(); ++k) {
        bool accepted = true;
        for (unsigned c = 0; c < 3; ++c)
            accepted = accepted && (!defined[k].channelUsed(c) || defined[k].colorIndex(c).at(pixel[c]));
        if (accepted)
            return static_cast<int>(k);
    }
    return -1;
}

// Works in three passes: classify every pixel, cut each row into runs, then join the runs. Regions
// come out ordered by their first run in raster order, because runs are stored row by row and each
// one not yet visited starts the next region.
std::vector<ReferenceRegion> referenceRegions(const Image& image, const zeb::cv::SegmentList& defined,
                                              unsigned minRun) {
    const int width = image.info().width;
    const int height = image.info().height;
    std::vector<int> cls(static_cast<std::size_t>(width * height), -1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            cls[static_cast<std::size_t>(y * width + x)] =
                referenceClass(defined, image.constData() + y * image.step() + 3 * x);
        }
    }
    // Runs and which run each kept pixel belongs to.
    struct Run {
        int start, length, row, segment;
    };
    std::vector<Run> runs;
    std::vector<int> runOf(cls.size(), -1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width;) {
            const int c = cls[static_cast<std::size_t>(y * width + x)];
            int end = x + 1;
            while (end < width && cls[static_cast<std::size_t>(y * width + end)] == c)
                ++end;
            // A stretch that is too short keeps -1 in runOf, so it adds no pixels and cannot
            // connect the rows above and below it.
            if (c >= 0 && unsigned(end - x) >= minRun) {
                for (int i = x; i < end; ++i)
                    runOf[static_cast<std::size_t>(y * width + i)] = static_cast<int>(runs.size());
                runs.push_back({x, end - x, y, c});
            }
            x = end;
        }
    }
    // Flood fill over runs: runs of one segment sharing a column in adjacent rows.
    std::vector<int> regionOfRun(runs.size(), -1);
    std::vector<ReferenceRegion> regions;
    for (std::size_t first = 0; first < runs.size(); ++first) {
        if (regionOfRun[first] >= 0)
            continue;
        const int region = static_cast<int>(regions.size());
        regions.push_back({runs[first].segment});
        std::vector<std::size_t> stack{first};
        // Runs are marked when they are pushed, not when they are popped; otherwise a run touched
        // at several columns could be pushed more than once and its pixels counted again.
        regionOfRun[first] = region;
        while (!stack.empty()) {
            const Run run = runs[stack.back()];
            stack.pop_back();
            ReferenceRegion& r = regions[static_cast<std::size_t>(region)];
            r.size += unsigned(run.length);
            // The middle of a run is start + length / 2 in integers: a run at columns 10 to 13
            // counts as 12.
            r.sumX += std::uint64_t(run.length) * std::uint64_t(run.start + run.length / 2);
            r.sumY += std::uint64_t(run.length) * std::uint64_t(run.row);
            ++r.runs;
            for (int dy : {-1, 1}) {
                const int y = run.row + dy;
                if (y < 0 || y >= height)
                    continue;
                // Only the columns directly above and below are looked at, so runs that meet at a
                // corner stay apart.
                for (int x = run.start; x < run.start + run.length; ++x) {
                    const int other = runOf[static_cast<std::size_t>(y * width + x)];
                    if (other >= 0 && runs[std::size_t(other)].segment == run.segment &&
                        regionOfRun[std::size_t(other)] < 0) {
                        regionOfRun[std::size_t(other)] = region;
                        stack.push_back(std::size_t(other));
                    }
                }
            }
        }
    }
    return regions;
}

// The reference's entry per defined segment: its largest region, the first of
// equal ones in raster order (the regions are numbered in that order).
void expectLikeReference(const SegmentList& found, const Image& image, const zeb::cv::SegmentList& defined,
                         unsigned minRun) {
    // The reference keeps segments apart by position and knows no limits. The comparison therefore
    // holds only while the mean colours in the table differ, the table has at most 32 segments and
    // the scene stays well under 2000 regions; tests further down show what the Segmenter does
    // otherwise.
    const std::vector<ReferenceRegion> regions = referenceRegions(image, defined, minRun);
    ASSERT_EQ(found.size(), defined.size());
    for (std::size_t k = 0; k < std::size_t(defined.size()); ++k) {
        SCOPED_TRACE(::testing::Message() << "segment " << k);
        const ReferenceRegion* largest = nullptr;
        for (const ReferenceRegion& region : regions) {
            if (region.segment == int(k) && (!largest || region.size > largest->size))
                largest = &region;
        }
        const zeb::core::image::Segment& entry = found[static_cast<qsizetype>(k)];
        EXPECT_EQ(entry.color, defined[qsizetype(k)].meanColor());
        // Without a region there is no size to divide by; the entry itself must still exist, with
        // size 0.
        if (!largest) {
            EXPECT_EQ(entry.size, 0u);
            continue;
        }
        EXPECT_EQ(entry.size, largest->size);
        EXPECT_EQ(entry.x, largest->sumX / largest->size);
        EXPECT_EQ(entry.y, largest->sumY / largest->size);
        EXPECT_EQ(entry.lines.size(), largest->runs);
        EXPECT_EQ(entry.index, int(k));
    }
}

// Shifts the value by -12 to 12 and keeps it in the byte range: 5 can become 0 but not less, and
// 250 at most 255.
unsigned char jittered(std::mt19937& random, int value) {
    return static_cast<unsigned char>(std::clamp(value + int(random() % 25) - 12, 0, 255));
}

// Defined segments as a user makes them: sampled noisy colours, widened by a
// dilation, and one that tests only the first channel (overlapping the others).
zeb::cv::SegmentList generatedColourTable(std::mt19937& random, const std::vector<Color>& bases) {
    zeb::cv::SegmentList table;
    for (const Color& base : bases) {
        Segment segment;
        segment.setName("near " + std::to_string(base.value()));
        // Twenty samples can leave gaps among the up to 25 values of a channel; growing by 2
        // closes gaps of up to four missing values and widens both ends.
        for (int i = 0; i < 20; ++i)
            segment.addColor(Color(jittered(random, base.getRed()), jittered(random, base.getGreen()),
                                   jittered(random, base.getBlue())));
        for (unsigned c = 0; c < 3; ++c)
            segment.setDilate(c, 2);
        segment.applyDilation();
        table.append(segment);
    }
    // Accepts a first channel of 170 or more whatever the other two hold. Without switching those
    // off it would demand 0 in both, the only value its samples gave them. As the last in the
    // table it gets from the reds only what the first segment refuses.
    Segment bright;
    bright.setName("bright first channel");
    for (int v = 170; v < 256; ++v)
        bright.addColor(Color(v, 0, 0));
    bright.setChannelUsed(1, false);
    bright.setChannelUsed(2, false);
    table.append(bright);
    return table;
}

TEST(SegmenterTest, RegionsOfRandomScenesMatchAFloodFill) {
    const std::vector<Color> bases{kRed, kGreen, kBlue};
    std::mt19937 random(20261218);
    const zeb::cv::SegmentList table = generatedColourTable(random, bases);
    Segmenter segmenter;
    segmenter.setColorSegments(table);
    for (int sample = 0; sample < 200; ++sample) {
        SCOPED_TRACE(::testing::Message() << "sample " << sample);
        const int width = 20 + int(random() % 40);
        const int height = 10 + int(random() % 30);
        Image image = rgbImage(width, height);
        for (int i = 0; i < 25; ++i) {
            const int x = int(random() % unsigned(width));
            const int y = int(random() % unsigned(height));
            // The size is limited by what is left of the image: at x = width - 1 only w = 1
            // remains, so paint stays inside.
            const int w = 1 + int(random() % unsigned(std::min(12, width - x)));
            const int h = 1 + int(random() % unsigned(std::min(8, height - y)));
            // Of the 25 rectangles, 15 use a base colour, 5 the background, which cuts holes into
            // earlier ones, and 5 an orange that only the bright segment accepts.
            const Color base = i % 5 == 4   ? Color(230, 120, 60)
                               : i % 5 == 3 ? kBackground
                                            : bases[random() % 3];
            for (int row = y; row < y + h; ++row) {
                for (int column = x; column < x + w; ++column)
                    paint(image, column, row, 1, 1,
                          Color(jittered(random, base.getRed()), jittered(random, base.getGreen()),
                                jittered(random, base.getBlue())));
            }
        }
        // A minimum run of 2 applies to the widths of 20 to 59 used here. The segmenter is shared
        // by the 200 scenes, so leftovers of an earlier image would show as a difference too.
        expectLikeReference(segmentsOf(segmenter, image), image, table, 2);
    }
}

TEST(SegmenterTest, RunsJoinedThroughSeveralPathsFormOneRegion) {
    // One region whose runs meet the rows above in an order that first links
    // them into two trees and then joins the trees through a run that is not
    // the first of its tree.
    Image image = rgbImage(40, 4);
    // The run at columns 0 to 12 of the last row joins the left bar to the left leg of the middle
    // shape; the one at 16 to 31 joins its right leg to the right bar. The row sums are 4, 15, 10
    // and 29, together 58.
    const std::vector<std::string> rows{
        "##............................##........",
        "##........###########.........##........",
        "##........###...###...........##........",
        "#############...################........",
    };
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 40; ++x) {
            if (rows[std::size_t(y)][std::size_t(x)] == '#')
                paint(image, x, y, 1, 1, kRed);
        }
    }
    Segmenter segmenter;
    segmenter.setColorSegments(definedList({exactly(kRed, "red")}));
    const SegmentList found = segmentsOf(segmenter, image);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].size, 58u);
    expectLikeReference(found, image, definedList({exactly(kRed, "red")}), 2);
}

TEST(SegmenterTest, TheEarliestAcceptingSegmentTakesAPixel) {
    Image image = rgbImage(20, 4);
    // Two columns stay free on the left: the background runs there are just long enough to be
    // kept, so the frame around the rectangle is one region of 80 - 12 = 68 pixels.
    paint(image, 2, 1, 6, 2, kRed);
    Segment any; // all channels off: accepts every pixel
    for (unsigned c = 0; c < 3; ++c)
        any.setChannelUsed(c, false);
    any.setMeanColor(kBackground);
    Segment alsoRed = exactly(kRed, "also red");
    // Needs another mean than that of red, because entries are filled by mean colour and equal
    // ones would show the same region.
    alsoRed.setMeanColor(Color(1, 2, 3));
    Segmenter segmenter;
    segmenter.setColorSegments(definedList({exactly(kGreen, "g0"), exactly(kBlue, "b1"), exactly(kRed, "red"),
                                            exactly(kGreen, "g3"), alsoRed, any}));
    const SegmentList found = segmentsOf(segmenter, image);
    ASSERT_EQ(found.size(), 6);
    EXPECT_EQ(found[2].size, 12u);
    EXPECT_EQ(found[2].index, 2);
    EXPECT_EQ(found[2].name, "red");
    EXPECT_EQ(found[4].size, 0u) << "a later segment accepting the same pixels gets none";
    EXPECT_EQ(found[5].size, 80u - 12u) << "the catch-all takes the rest";
}

TEST(SegmenterTest, ASegmentWithoutPixelsGetsAnEmptyEntry) {
    Segmenter segmenter;
    segmenter.setColorSegments(definedList({exactly(kRed, "red"), exactly(kBlue, "blue")}));
    Image image = rgbImage(30, 10);
    paint(image, 0, 0, 5, 1, kBlue);
    const SegmentList found = segmentsOf(segmenter, image);
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].size, 0u);
    EXPECT_EQ(found[0].color, kRed);
    EXPECT_EQ(found[0].name, "red");
    EXPECT_EQ(found[0].index, 0);
    EXPECT_EQ(found[0].x, 0u);
    EXPECT_TRUE(found[0].lines.isEmpty());
    EXPECT_EQ(found[0].secondColor, Color::red);
    EXPECT_EQ(found[1].index, 1);
}

struct RunLengthCase {
    int width;
    int runLength;
    unsigned size; // found
};

TEST(SegmenterTest, RunsShorterThanTheImageWidthAllowsAreDropped) {
    // The minimum is 2 at a width of 349 and 4 at 350, where a run of 3 is dropped; at 640 a run
    // of 4 is still enough.
    const std::vector<RunLengthCase> cases{{349, 2, 2}, {349, 1, 0}, {350, 3, 0}, {350, 4, 4}, {640, 4, 4}};
    for (const RunLengthCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "width " << c.width << ", run " << c.runLength);
        Segmenter segmenter;
        segmenter.setColorSegments(definedList({exactly(kRed, "red")}));
        Image image = rgbImage(c.width, 3);
        // The image's last pixels: the last run counts like any other.
        paint(image, c.width - c.runLength, 2, c.runLength, 1, kRed);
        EXPECT_EQ(segmentsOf(segmenter, image)[0].size, c.size);
    }
}

TEST(SegmenterTest, ShortRunsAndCornersJoinNothing) {
    Segmenter segmenter;
    segmenter.setColorSegments(definedList({exactly(kRed, "red")}));
    Image image = rgbImage(30, 6);
    // Short runs are dropped before runs are joined. If the single pixel counted, rows 0 and 2
    // would form a region of 8 + 1 + 5 = 14.
    paint(image, 2, 0, 8, 1, kRed);
    paint(image, 4, 1, 1, 1, kRed); // a one-pixel run between two rows
    paint(image, 2, 2, 5, 1, kRed);
    paint(image, 20, 3, 3, 1, kRed);
    paint(image, 23, 4, 4, 1, kRed); // meets the run above at a corner only
    const SegmentList found = segmentsOf(segmenter, image);
    EXPECT_EQ(found[0].size, 8u);
    EXPECT_EQ(found[0].lines.size(), 1);
}

TEST(SegmenterTest, AUShapeIsOneRegion) {
    Segmenter segmenter;
    segmenter.setColorSegments(definedList({exactly(kGreen, "green")}));
    Image image = rgbImage(20, 8);
    // The two legs start as regions of their own and are joined only by the 13 pixel wide base in
    // row 6. Each leg has 6 runs and the base 2, so 14 in all.
    paint(image, 2, 0, 3, 6, kGreen);
    paint(image, 12, 0, 3, 6, kGreen);
    paint(image, 2, 6, 13, 2, kGreen);
    const SegmentList found = segmentsOf(segmenter, image);
    EXPECT_EQ(found[0].size, 2u * 18u + 26u);
    EXPECT_EQ(found[0].lines.size(), 14);
}

TEST(SegmenterTest, TheLargestRegionIsReportedAndTheFirstOfEqualOnes) {
    Segmenter segmenter;
    segmenter.setColorSegments(definedList({exactly(kRed, "red")}));
    Image image = rgbImage(40, 12);
    paint(image, 0, 0, 5, 5, kRed);  // 25
    paint(image, 20, 2, 8, 5, kRed); // 40
    EXPECT_EQ(segmentsOf(segmenter, image)[0].size, 40u);
    // This block starts in row 6, the equally large one in row 2, so the other is reported, with
    // its middle row 4; this one would give 8.
    paint(image, 0, 6, 8, 5, kRed); // 40 more, later in raster order
    const SegmentList found = segmentsOf(segmenter, image);
    EXPECT_EQ(found[0].size, 40u);
    EXPECT_EQ(found[0].y, 4u) << "the region whose first run comes first";
}

TEST(SegmenterTest, TheCentreWeighsEachRunByItsLength) {
    Segmenter segmenter;
    segmenter.setColorSegments(definedList({exactly(kBlue, "blue")}));
    Image image = rgbImage(30, 8);
    paint(image, 10, 5, 4, 1, kBlue);
    const SegmentList found = segmentsOf(segmenter, image);
    EXPECT_EQ(found[0].x, 12u); // 4 * (10 + 4 / 2) / 4
    EXPECT_EQ(found[0].y, 5u);
    ASSERT_EQ(found[0].lines.size(), 1);
    EXPECT_EQ(found[0].lines[0], (zeb::core::Line{{10, 5, Color::red}, {13, 5, Color::red}, Color::red}));
}

TEST(SegmenterTest, CentreSumsOfLargeRegionsDoNotOverflow) {
    // A 4 x 50000 region: its row sum, 2 * 50000^2, exceeds 32 bits.
    constexpr int kHeight = 50000;
    Segmenter segmenter;
    segmenter.setColorSegments(definedList({exactly(kRed, "red")}));
    const SegmentList found = segmentsOf(segmenter, rgbImage(4, kHeight, kRed));
    EXPECT_EQ(found[0].size, 4u * kHeight);
    // The mean row is 49999 / 2, cut to 24999. Each run starts at column 0 and is 4 long, which
    // puts the middle at 2.
    EXPECT_EQ(found[0].y, (kHeight - 1) / 2u);
    EXPECT_EQ(found[0].x, 2u);
}

TEST(SegmenterTest, SegmentsOfTheSameColourShareTheFirstRegionOfThatColour) {
    Segment second = exactly(kBlue, "second");
    // This segment accepts blue pixels but has the mean of the other one. Entries find their
    // region by mean colour, so both show the 3 pixel blue region, with its name and index,
    // although the red one has 9 pixels.
    second.setMeanColor(kRed);
    Segmenter segmenter;
    segmenter.setColorSegments(definedList({exactly(kRed, "first"), second}));
    Image image = rgbImage(30, 6);
    paint(image, 0, 0, 3, 1, kBlue);
    paint(image, 0, 3, 9, 1, kRed);
    const SegmentList found = segmentsOf(segmenter, image);
    ASSERT_EQ(found.size(), 2);
    for (const auto& entry : found) {
        EXPECT_EQ(entry.size, 3u) << "the blue region comes first in raster order";
        EXPECT_EQ(entry.name, "second");
        EXPECT_EQ(entry.index, 1);
    }
}

TEST(SegmenterTest, CoordinatesAreThoseOfTheRegionCopy) {
    Segmenter segmenter;
    segmenter.setColorSegments(definedList({exactly(kRed, "red")}));
    Image image = rgbImage(50, 20);
    // In the 30 by 10 region copy, whose corner is (10, 5), the block starts at (10, 5). Its rows
    // 5 and 6 average to 5.5, cut to 5.
    paint(image, 20, 10, 6, 2, kRed);
    zeb::core::image::setRoi(image, {10, 5, Color::red, 30, 10});
    const Image result = segmenter.doSegmentation(image);
    EXPECT_EQ(result.info().width, 30);
    EXPECT_EQ(result.info().height, 10);
    const SegmentList found = zeb::core::image::getSegmentList(result);
    EXPECT_EQ(found[0].x, 13u); // 10 + 6 / 2
    EXPECT_EQ(found[0].y, 5u);
    EXPECT_TRUE(zeb::core::image::getSegmentList(image).isEmpty()) << "the input keeps no result";
}

TEST(SegmenterTest, RefusesWhatItCannotSegment) {
    Segmenter segmenter;
    segmenter.setColorSegments(definedList({exactly(kRed, "red")}));
    EXPECT_TRUE(segmenter.doSegmentation(Image()).isNull());
    EXPECT_TRUE(segmenter.doSegmentation(Image(ImageInfo(8, 8, Format::Gray))).isNull());
    EXPECT_TRUE(segmenter.doSegmentation(Image(ImageInfo(8, 8, Format::BGRA))).isNull());

    Image image = rgbImage(8, 8, kRed);
    // A region of width 0 is not refused as the formats above are; it is segmented as an image
    // without pixels.
    zeb::core::image::setRoi(image, {4, 4, Color::red, 0, 3});
    const Image empty = segmenter.doSegmentation(image);
    const SegmentList found = zeb::core::image::getSegmentList(empty);
    ASSERT_EQ(found.size(), 1) << "an empty region: one empty entry per segment";
    EXPECT_EQ(found[0].size, 0u);
    EXPECT_EQ(found[0].name, "red");
}

TEST(SegmenterTest, AnEmptyTableFindsNothing) {
    Segmenter segmenter;
    const Image image = rgbImage(10, 10, kRed);
    // With no segments set the result is an image all the same, only its list is empty; a null
    // image would mean refused input.
    Image result = segmenter.doSegmentation(image);
    EXPECT_FALSE(result.isNull());
    EXPECT_TRUE(zeb::core::image::getSegmentList(result).isEmpty());
    segmenter.setColorSegments(definedList({exactly(kRed, "red")}));
    EXPECT_EQ(segmentsOf(segmenter, image).size(), 1);
    segmenter.resetColorSegments();
    EXPECT_TRUE(segmentsOf(segmenter, image).isEmpty());
    segmenter.setColorSegments({});
    EXPECT_TRUE(segmentsOf(segmenter, image).isEmpty());
}

TEST(SegmenterTest, OnlyTheFirst32SegmentsAreLoaded) {
    zeb::cv::SegmentList many;
    for (int k = 0; k < 40; ++k)
        many.append(exactly(Color(k, 100, 100), "s" + std::to_string(k)));
    Segmenter segmenter;
    segmenter.setColorSegments(many);
    Image image = rgbImage(20, 2);
    // Index 31 is the last one loaded. The colour with 35 belongs to a segment past the limit, so
    // its pixels are claimed by none of the 32 entries.
    paint(image, 0, 0, 4, 1, Color(31, 100, 100));
    paint(image, 0, 1, 4, 1, Color(35, 100, 100));
    const SegmentList found = segmentsOf(segmenter, image);
    ASSERT_EQ(found.size(), 32);
    EXPECT_EQ(found[31].size, 4u);
}

TEST(SegmenterTest, RegionsBeyondTwoThousandAreNotCounted) {
    // 2100 separate two-pixel runs, 70 per row in every other row; the largest
    // region, painted last, is never reached.
    Segmenter segmenter;
    segmenter.setColorSegments(definedList({exactly(kRed, "red")}));
    Image image = rgbImage(210, 62);
    for (int row = 0; row < 30; ++row) {
        // Each run is two pixels and one blank, so 70 runs fill the width of 210 without touching,
        // and the blank rows keep them apart vertically. At this width two pixels are long enough
        // to count.
        for (int i = 0; i < 70; ++i)
            paint(image, 3 * i, 2 * row, 2, 1, kRed);
    }
    // With 20 pixels this run would win if it were counted as region 2101; since counting has
    // stopped by then, a 2 pixel region is reported.
    paint(image, 0, 61, 20, 1, kRed);
    const SegmentList found = segmentsOf(segmenter, image);
    EXPECT_EQ(found[0].size, 2u);
    EXPECT_EQ(found[0].y, 0u) << "the first of the equal regions";
}

TEST(SegmenterTest, RepeatedSegmentationsAreIndependent) {
    Segmenter segmenter;
    segmenter.setColorSegments(definedList({exactly(kRed, "red"), exactly(kGreen, "green")}));
    Image first = rgbImage(40, 20);
    paint(first, 5, 5, 20, 10, kRed);
    Image second = rgbImage(40, 20);
    paint(second, 1, 1, 6, 3, kGreen);
    Image other = rgbImage(17, 9);
    paint(other, 0, 0, 17, 9, kGreen);
    const SegmentList once = segmentsOf(segmenter, first);
    segmentsOf(segmenter, second);
    segmentsOf(segmenter, other); // another size: new buffers
    const SegmentList again = segmentsOf(segmenter, first);
    ASSERT_EQ(again.size(), 2);
    EXPECT_EQ(again[0].size, once[0].size);
    EXPECT_EQ(again[0].lines, once[0].lines);
    // Both images in between were drawn with green, so 0 shows that no region is carried over.
    EXPECT_EQ(again[1].size, 0u);
    // The copy brings the table along: it finds the 20 * 10 = 200 pixels without a
    // setColorSegments of its own.
    Segmenter copy = segmenter;
    EXPECT_EQ(segmentsOf(copy, first)[0].size, 200u);
}

} // namespace
