/*
 * Checks the numbering of connected regions, the centres and areas computed from those numbers,
 * and the search for a bright stripe in a band of rows. Small pictures drawn as text have results
 * that can be read by eye, while random images are compared with a plain flood fill. labelmarkers
 * writes each region's number into its pixels, with 0 for background, and reports the count
 * separately; labelmarkersinfo takes an image of such numbers. The stripe tests choose the rows a
 * stripe fills, so the number of rows that vote for its column is known beforehand.
 */
#include "zeb/cv/Labelling.h"

#include "ImageTesting.h"
#include "zeb/core/image/Overlays.h"
#include "zeb/cv/LineDetector.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace imaging_testing;
using zeb::core::Color;
using zeb::core::Point;
using zeb::core::Roi;
using zeb::core::Vector;

// A Gray image from text rows: '#' is foreground (200), anything else 0.
Image drawing(const std::vector<std::string>& rows) {
    // The first row sets the width for all, so there must be at least one row and all must be
    // equally long. A longer or shorter row would shift the pixels after it.
    std::vector<int> bytes;
    for (const std::string& row : rows)
        for (char c : row)
            bytes.push_back(c == '#' ? 200 : 0);
    return imageOf(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), Format::Gray, bytes);
}

std::vector<std::vector<int>> labelsOf(const Image& labelled) {
    std::vector<std::vector<int>> rows;
    for (int y = 0; y < labelled.info().height; ++y) {
        rows.emplace_back();
        for (int x = 0; x < labelled.info().width; ++x)
            rows.back().push_back(sample(labelled, x, y));
    }
    return rows;
}

// Touching corners are enough to connect, and a region's number follows from its first pixel in
// row order. Region 2 is held together by diagonals alone, and region 3 is a V whose two tips meet
// one row further down.
TEST(LabelMarkersTest, NumbersEightConnectedRegionsInRowOrder) {
    int count = -1;
    const Image labelled = zeb::cv::labelmarkers(drawing({
                                                     "##...#",
                                                     "##..#.",
                                                     ".....#",
                                                     "#.#...",
                                                     ".#..##",
                                                 }),
                                                 &count);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(labelsOf(labelled), (std::vector<std::vector<int>>{
                                      {1, 1, 0, 0, 0, 2},
                                      {1, 1, 0, 0, 2, 0},
                                      {0, 0, 0, 0, 0, 2},
                                      {3, 0, 3, 0, 0, 0},
                                      {0, 3, 0, 0, 4, 4},
                                  }));
}

TEST(LabelMarkersTest, RegionsJoinedLateKeepOneNumber) {
    // A U shape: its arms meet only in the last row.
    int count = 0;
    // The right arm looks like a new region until row 2 joins it to the left one. The separate
    // column must still get 2, so the number given up in the join may not leave a gap.
    const Image labelled = zeb::cv::labelmarkers(drawing({"#.#.#", "#.#.#", "###.#"}), &count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(labelsOf(labelled),
              (std::vector<std::vector<int>>{{1, 0, 1, 0, 2}, {1, 0, 1, 0, 2}, {1, 1, 1, 0, 2}}));
}

TEST(LabelMarkersTest, AgreesWithAFloodFillOnRandomImages) {
    for (unsigned seed = 1; seed <= 5; ++seed) {
        Image source = randomImage(41, 29, Format::Gray, seed);
        // Sparse foreground makes many small markers.
        for (int y = 0; y < 29; ++y)
            for (int x = 0; x < 41; ++x)
                source.data()[y * source.step() + x] = sample(source, x, y) > 170 ? 1 : 0;
        // Two columns on each side, one row above and two below lie outside the region. Foreground
        // there must neither be counted nor connect two markers inside.
        setRoi(source, Roi{2, 1, Color::red, 37, 26});
        int count = 0;
        const Image labelled = zeb::cv::labelmarkers(source, &count);
        // The naive way: flood each new marker from its first pixel in row order.
        std::vector<int> expected(37 * 26, 0);
        int markers = 0;
        for (int start = 0; start < 37 * 26; ++start) {
            if (expected[start] || !sample(source, start % 37 + 2, start / 37 + 1))
                continue;
            ++markers;
            std::vector<int> stack{start};
            // A pixel is marked when it is pushed, not when it is popped, so it enters the stack
            // only once.
            expected[start] = markers;
            while (!stack.empty()) {
                const int p = stack.back();
                stack.pop_back();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        // x may be -1 or 37 here. The bounds are tested before the index is
                        // formed, otherwise the fill would run on into the neighbouring row.
                        const int x = p % 37 + dx, y = p / 37 + dy;
                        if (x < 0 || y < 0 || x >= 37 || y >= 26 || expected[y * 37 + x] ||
                            !sample(source, x + 2, y + 1))
                            continue;
                        expected[y * 37 + x] = markers;
                        stack.push_back(y * 37 + x);
                    }
            }
        }
        // Beyond 254 markers the labels are shared, and the flood fill's own numbers would no
        // longer match them.
        ASSERT_LE(markers, 254);
        EXPECT_EQ(count, markers);
        EXPECT_EQ(samplesOf(labelled), expected) << "seed " << seed;
    }
}

TEST(LabelMarkersTest, MarkersBeyondTheLastNumberShareIt) {
    // 300 single pixels, every other column of every other row.
    Image dots{ImageInfo(60, 20, Format::Gray)};
    // With a gap of one pixel in both directions no two dots touch, not even at a corner: 30 in a
    // row times 10 rows.
    for (int y = 0; y < 20; y += 2)
        for (int x = 0; x < 60; x += 2)
            dots.data()[y * dots.step() + x] = 1;
    int count = 0;
    const Image labelled = zeb::cv::labelmarkers(dots, &count);
    // The count goes on past 254, although the labels in the pixels stop there.
    EXPECT_EQ(count, 300);
    // Row 2k holds the markers 30k + 1 to 30k + 30.
    EXPECT_EQ(sample(labelled, 24, 16), 253);
    EXPECT_EQ(sample(labelled, 26, 16), 254) << "the 254th marker";
    EXPECT_EQ(sample(labelled, 28, 16), 254) << "the 255th marker";
    EXPECT_EQ(sample(labelled, 58, 18), 254) << "the 300th marker";
}

TEST(LabelMarkersTest, OnlyGrayImagesAreLabelled) {
    int count = 5;
    EXPECT_TRUE(zeb::cv::labelmarkers(randomImage(4, 4, Format::RGB, 1), &count).isNull());
    EXPECT_EQ(count, 0);
    // Both lists start with an entry, so the test shows that a refusal empties them.
    Vector<Point> centres{Point{1, 1}};
    Vector<int> areas{3};
    zeb::cv::labelmarkersinfo(randomImage(4, 4, Format::RGB, 1), 0, centres, areas);
    EXPECT_TRUE(centres.isEmpty());
    EXPECT_TRUE(areas.isEmpty());
}

TEST(LabelMarkersTest, RunsInSeveralThreadsAtOnce) {
    const Image source = drawing({"##..#.", "#...#.", "...##.", "#.....", "#.#.#."});
    int expectedCount = 0;
    const std::vector<int> expected = samplesOf(zeb::cv::labelmarkers(source, &expectedCount));
    std::vector<std::thread> threads;
    // Each thread writes only its own int, so the counters need no lock; they are read after all
    // threads have been joined.
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                int count = 0;
                if (samplesOf(zeb::cv::labelmarkers(source, &count)) != expected || count != expectedCount)
                    ++failures[t];
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

TEST(LabelMarkersInfoTest, CentresAndAreasInLabelOrder) {
    // Label 3 is a 2 x 2 block at columns 4..5, rows 6..7 of the region; label 1
    // an L of three pixels; label 7 a single pixel.
    Image labelled{ImageInfo(10, 10, Format::Gray)};
    // Takes image coordinates, which are one more than the region's on both axes.
    auto set = [&labelled](int x, int y, int label) { labelled.data()[y * labelled.step() + x] = label; };
    for (int y = 7; y <= 8; ++y)
        for (int x = 5; x <= 6; ++x)
            set(x, y, 3);
    set(2, 2, 1);
    set(2, 3, 1);
    set(3, 3, 1);
    set(9, 9, 7);
    setRoi(labelled, Roi{1, 1, Color::red, 9, 9});

    // Old entries that the call has to replace, not extend.
    Vector<Point> centres{Point{9, 9}};
    Vector<int> areas{99};
    zeb::cv::labelmarkersinfo(labelled, 0, centres, areas);
    // Centres are means cut to whole numbers, in region coordinates. Label 1 covers (1, 1), (1, 2)
    // and (2, 2): 4 / 3 and 5 / 3 both become 1. The block gives 4.5 and 6.5, cut to 4 and 6. The
    // unused numbers between 3 and 7 get no entry.
    EXPECT_EQ(centres,
              (Vector<Point>{Point{1, 1, Color::red}, Point{4, 6, Color::red}, Point{8, 8, Color::red}}));
    EXPECT_EQ(areas, (Vector<int>{3, 4, 1}));

    // The 3 bounds the label number, not the length of the lists: label 7 drops out although a
    // third entry would fit. The 0 above sets no bound.
    zeb::cv::labelmarkersinfo(labelled, 3, centres, areas);
    EXPECT_EQ(areas, (Vector<int>{3, 4}));
    EXPECT_EQ(centres.size(), 2);
}

TEST(LineDetectorTest, Settings) {
    zeb::cv::LineDetector detector;
    EXPECT_EQ(detector.threshold(), 0u);
    EXPECT_EQ(detector.searchStart(), 20u);
    EXPECT_EQ(detector.searchHeight(), 20u);
    detector.setThreshold(300);
    EXPECT_EQ(detector.threshold(), 255u);
    detector.setThreshold(256);
    EXPECT_EQ(detector.threshold(), 255u);
    detector.setThreshold(255);
    EXPECT_EQ(detector.threshold(), 255u);
    // Too large for 16 bits and beyond most images, yet kept as it is; only the threshold is
    // limited.
    detector.setSearchStart(70000);
    detector.setSearchHeight(3);
    zeb::cv::LineDetector copy;
    copy = detector;
    EXPECT_EQ(copy.searchStart(), 70000u);
    EXPECT_EQ(copy.searchHeight(), 3u);
}

// A dark RGB image with a bright vertical stripe of 3 columns from column `x`,
// in the rows from `fromRow` on.
Image stripe(int width, int height, int x, int fromRow = 0) {
    // Only the stripe is written, so the dark part relies on new pixels being 0. The stripe must
    // end within the width, so x + 3 may not exceed it.
    Image image{ImageInfo(width, height, Format::RGB)};
    for (int y = fromRow; y < height; ++y)
        for (int c = x; c < x + 3; ++c)
            for (int ch = 0; ch < 3; ++ch)
                image.data()[y * image.step() + c * 3 + ch] = 220;
    return image;
}

TEST(LineDetectorTest, FindsAStripeCrossingTheBand) {
    const zeb::cv::LineDetector detector;
    Point found;
    const Image edges = detector.findLine(stripe(80, 60, 30), zeb::cv::LineDetector::Vertical, &found);
    ASSERT_EQ(edges.info(), ImageInfo(80, 60, Format::Gray));
    // Rows 20..39 are the band. Columns 29 and 30 both see dark on their left
    // and bright on their right; the leftmost strongest column wins.
    EXPECT_EQ(found.x, 29);
    // The middle of the band: 20 + 20 / 2.
    EXPECT_EQ(found.y, 30);
    // The first two lines bound the band. The other two form a cross at the found point, 10 pixels
    // to each side and as tall as the band, and appear only when a column was found.
    const auto lines = getLines(edges);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], (zeb::core::Line{Point{0, 20}, Point{80, 20}, Color::red}));
    EXPECT_EQ(lines[1], (zeb::core::Line{Point{0, 40}, Point{80, 40}, Color::red}));
    EXPECT_EQ(lines[2], (zeb::core::Line{Point{19, 30}, Point{39, 30}, Color::red}));
    EXPECT_EQ(lines[3], (zeb::core::Line{Point{29, 20}, Point{29, 40}, Color::red}));
}

TEST(LineDetectorTest, ReportsNothingWithoutAgreement) {
    struct Case {
        std::string what;
        Image image;
        unsigned searchStart;
        unsigned searchHeight;
        int lines; // overlay lines on the result
    };
    // The band is counted from the bottom: 60 - 20 - 20 = 20 is its first row, while 30 rows would
    // give -10. Without a valid band no overlay is drawn; with one but no winning column, only its
    // two bounds. A stripe from row 45 shows edges from row 44 on, below the band's last row 39.
    const std::vector<Case> cases = {
        {"30 rows: the band would start above the image", stripe(80, 30, 30), 20, 20, 0},
        {"search start beyond the image", stripe(80, 60, 30), 60, 5, 0},
        {"empty band", stripe(80, 60, 30), 5, 0, 0},
        {"nothing in the band", stripe(80, 60, 30, 45), 20, 20, 2},
        {"ten rows of twenty vote", stripe(80, 60, 30, 31), 20, 20, 2},
    };
    for (const Case& c : cases) {
        zeb::cv::LineDetector detector;
        detector.setSearchStart(c.searchStart);
        detector.setSearchHeight(c.searchHeight);
        Point found{5, 5};
        const Image edges = detector.findLine(c.image, zeb::cv::LineDetector::Vertical, &found);
        EXPECT_EQ(found.x, -1) << c.what;
        EXPECT_EQ(found.y, -1) << c.what;
        EXPECT_FALSE(edges.isNull()) << c.what;
        EXPECT_EQ(getLines(edges).size(), c.lines) << c.what;
    }
    Point found;
    zeb::cv::LineDetector detector;
    EXPECT_TRUE(detector.findLine(Image(), zeb::cv::LineDetector::Vertical, &found).isNull());
    EXPECT_EQ(found.x, -1);
}

TEST(LineDetectorTest, AnyOtherDirectionSearchesHorizontalEdges) {
    const zeb::cv::LineDetector detector;
    Point found;
    // A vertical stripe has no horizontal edges.
    const Image edges =
        detector.findLine(stripe(80, 60, 30), static_cast<zeb::cv::LineDetector::Dir>(7), &found);
    // The stripe fills the full height, so the rows above and below a pixel are equal and cancel
    // everywhere. The two lines left are the bounds of the band.
    EXPECT_EQ(found.x, -1);
    EXPECT_EQ(samplesOf(edges), std::vector<int>(80 * 60, 0));
    EXPECT_EQ(getLines(edges).size(), 2);
}

TEST(LineDetectorTest, ElevenVotingRowsOfTwentyAreEnough) {
    zeb::cv::LineDetector detector;
    Point found;
    // A stripe from row 30 on shows its flanks in rows 29..39 of the edge image
    // (the kernel reaches one row down): 11 of the band's 20 rows vote.
    detector.findLine(stripe(80, 60, 30, 30), zeb::cv::LineDetector::Vertical, &found);
    // Eleven is more than half of 20. One row less gives ten votes, exactly half, which is not
    // enough.
    EXPECT_EQ(found.x, 29);
    detector.findLine(stripe(80, 60, 30, 31), zeb::cv::LineDetector::Vertical, &found);
    EXPECT_EQ(found.x, -1);
}

TEST(LineDetectorTest, TheThresholdSilencesWeakEdges) {
    zeb::cv::LineDetector detector;
    detector.setThreshold(255);
    Image faint = stripe(80, 60, 30);
    for (int y = 0; y < 60; ++y)
        for (int i = 0; i < 80 * 3; ++i)
            faint.data()[y * faint.step() + i] /= 10;
    Point found;
    // The stripe is now 220 / 10 = 22, so its edge reaches about 4 * 22 = 88: too weak for a
    // threshold of 255, strong enough for 10.
    detector.findLine(faint, zeb::cv::LineDetector::Vertical, &found);
    EXPECT_EQ(found.x, -1);
    detector.setThreshold(10);
    detector.findLine(faint, zeb::cv::LineDetector::Vertical, &found);
    EXPECT_EQ(found.x, 29);
}

} // namespace
