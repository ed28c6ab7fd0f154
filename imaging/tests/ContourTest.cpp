/*
 * Draws small gray images from rows of text, traces the borders of the white shapes in them, and
 * compares the point lists, lengths, signed areas and centres with values worked out by hand. A
 * drawing goes through contourImage and contoursOf, and the resulting list is either compared with
 * pointsOf or measured by a ContourInfo. Other tests drive an extractor directly to check its
 * state after run, begin and end, or feed it images and contours that must be refused. Coordinates
 * are pixel centres with y growing downwards, so a shape measures one less than its pixel count on
 * each side.
 */
#include "zeb/core/image/Image.h"
#include "zeb/cv/Exception.h"
#include "zeb/cv/contour/ContourExtractor.h"
#include "zeb/cv/contour/ContourInfo.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using zeb::core::Color;
using zeb::core::List;
using zeb::core::Point;
using zeb::core::Vector;
using zeb::core::image::Format;
using zeb::core::image::Image;
using zeb::core::image::ImageInfo;
using zeb::cv::contour::ContourExtractor;
using zeb::cv::contour::ContourInfo;
using zeb::cv::contour::ContourType;

// An image drawn as text rows: '#' is foreground, anything else background.
Image contourImage(const std::vector<std::string>& rows) {
    // The first row sets the width, so there must be at least one row, and the others must be just
    // as long: a longer row would write beyond the image's width, a shorter one would leave pixels
    // unset.
    Image image(
        ImageInfo(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), Format::Gray));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            image.data()[y * image.step() + x] = rows[y][x] == '#' ? 255 : 0;
    }
    return image;
}

List<Point> pointsOf(std::initializer_list<std::pair<int, int>> coordinates) {
    List<Point> points;
    for (const auto& [x, y] : coordinates)
        points.append(Point{x, y, Color::red});
    return points;
}

// Uses a new extractor and an empty list for each call, because run() appends to the list it is
// given and leftovers would spoil the counts.
Vector<List<Point>> contoursOf(const Image& image, ContourType type) {
    Vector<List<Point>> contours;
    ContourExtractor().run(image, contours, type);
    return contours;
}

// A 5 x 5 block with its middle pixel, (3, 3), missing. The walls are two pixels thick, and the
// tests expect one outer and one inner border from it.
const std::vector<std::string> kSquareWithHole{
    ".......", //
    ".#####.", //
    ".#####.", //
    ".##.##.", //
    ".#####.", //
    ".#####.", //
    ".......",
};

TEST(ContourTest, AFilledSquareHasOneOuterContourRunningEastFirst) {
    const auto contours = contoursOf(contourImage({".....", ".###.", ".###.", ".###.", "....."}),
                                     zeb::cv::contour::AllContours);
    ASSERT_EQ(contours.size(), 1);
    // The start (1, 1) is listed again at the end, so eight border pixels give nine points. East
    // first and then south means clockwise on screen.
    EXPECT_EQ(contours[0],
              pointsOf({{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}, {1, 2}, {1, 1}}));
    const ContourInfo info(contours[0]);
    EXPECT_FLOAT_EQ(info.length(), 8.0f);
    // The border joins pixel centres, so three pixels span two units and the area is 2 x 2 = 4,
    // not the nine pixels covered.
    EXPECT_EQ(info.area(), 4);
    EXPECT_EQ(info.center(), (zeb::core::PointF{2.0, 2.0}));
}

TEST(ContourTest, AHoleHasAnInnerContourOfItsOwn) {
    const Image image = contourImage(kSquareWithHole);
    const auto outer = contoursOf(image, zeb::cv::contour::OuterContours);
    const auto inner = contoursOf(image, zeb::cv::contour::InnerContours);
    const auto all = contoursOf(image, zeb::cv::contour::AllContours);
    ASSERT_EQ(outer.size(), 1);
    ASSERT_EQ(inner.size(), 1);
    // Equality also fixes the order: the outer border comes before the hole's, since its first
    // pixel is met in an earlier row.
    EXPECT_EQ(all, (Vector<List<Point>>{outer[0], inner[0]}));

    EXPECT_EQ(outer[0].size(), 17);
    const ContourInfo outerInfo(outer[0]);
    EXPECT_FLOAT_EQ(outerInfo.length(), 16.0f);
    EXPECT_EQ(outerInfo.area(), 16);

    // The inner border runs over the foreground pixels around the hole, not over the hole itself,
    // and goes the opposite way to the outer one, south-west first.
    EXPECT_EQ(inner[0], pointsOf({{3, 2}, {2, 3}, {3, 4}, {4, 3}, {3, 2}}));
    const ContourInfo innerInfo(inner[0]);
    // The sign carries the direction. The diamond has diagonals of 2 and 2, so its size is 2 * 2 /
    // 2 = 2, and the reversed direction makes it -2. The centre is still the missing pixel, so the
    // sign must cancel out there.
    EXPECT_EQ(innerInfo.area(), -2);
    EXPECT_DOUBLE_EQ(innerInfo.center().x, 3.0);
    EXPECT_DOUBLE_EQ(innerInfo.center().y, 3.0);
}

// One drawing with its expected borders. A point count includes the repeated start, so a 2 x 2
// blob counts 5, while a lone pixel has no step to take and counts 1.
struct ContourShapeCase {
    const char* name;
    std::vector<std::string> rows;
    int outerCount;
    int innerCount;
    std::vector<int> pointCounts; // of all contours, in order
};

class ContourShapeTest : public ::testing::TestWithParam<ContourShapeCase> {};

TEST_P(ContourShapeTest, FindsEachBorderOnce) {
    const ContourShapeCase& shape = GetParam();
    const Image image = contourImage(shape.rows);
    EXPECT_EQ(contoursOf(image, zeb::cv::contour::OuterContours).size(), shape.outerCount);
    EXPECT_EQ(contoursOf(image, zeb::cv::contour::InnerContours).size(), shape.innerCount);
    std::vector<int> pointCounts;
    for (const List<Point>& contour : contoursOf(image, zeb::cv::contour::AllContours)) {
        pointCounts.push_back(static_cast<int>(contour.size()));
        EXPECT_EQ(contour.first(), contour.last()) << "a border ends where it starts";
    }
    EXPECT_EQ(pointCounts, shape.pointCounts);
}

// Rings with walls one pixel thick expect no inner border; the holed block, with walls of two,
// expects one. Squares touching at a corner form a single border that passes the two touching
// pixels twice: 11 points. A one-row bar of three pixels is walked out and back, giving 5. The
// case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ContourShapeTest,
    ::testing::Values(
        ContourShapeCase{"single_pixel", {"...", ".#.", "..."}, 1, 0, {1}},
        ContourShapeCase{
            "ring_without_inner_start", {".....", ".###.", ".#.#.", ".###.", "....."}, 1, 0, {9}},
        ContourShapeCase{"two_apart", {"##...##", "##...##"}, 2, 0, {5, 5}},
        ContourShapeCase{"touching_at_a_corner", {"##..", "##..", "..##", "..##"}, 1, 0, {11}},
        ContourShapeCase{"first_and_last_rows", {"###", "...", "###"}, 2, 0, {5, 5}},
        ContourShapeCase{"two_holes", {"#######", "#.###.#", "#######"}, 1, 0, {17}},
        ContourShapeCase{
            "large_hole", {"########", "#......#", "#......#", "#......#", "########"}, 1, 0, {23}},
        ContourShapeCase{"blob_and_holed_block",
                         {"..........", ".##.......", ".##..#####", ".....#####", ".....##.##", ".....#####",
                          ".....#####", ".........."},
                         2,
                         1,
                         {5, 17, 5}},
        ContourShapeCase{"empty", {"....", "...."}, 0, 0, {}}),
    [](const ::testing::TestParamInfo<ContourShapeCase>& info) { return std::string(info.param.name); });

TEST(ContourTest, ARectanglesMeasuresMatchItsGeometry) {
    // A filled w x h rectangle's border through its pixel centres.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{2, 2}, {5, 3}, {9, 6}, {12, 2}}) {
        // Two extra rows and columns leave a margin of one background pixel, so the rectangle
        // covers 1..w and 1..h.
        std::vector<std::string> rows(static_cast<std::size_t>(h + 2),
                                      std::string(static_cast<std::size_t>(w + 2), '.'));
        for (int y = 1; y <= h; ++y)
            rows[static_cast<std::size_t>(y)].replace(1, static_cast<std::size_t>(w),
                                                      static_cast<std::size_t>(w), '#');
        const auto contours = contoursOf(contourImage(rows), zeb::cv::contour::AllContours);
        ASSERT_EQ(contours.size(), 1);
        const ContourInfo info(contours[0]);
        // For 5 x 3 this is 2 * 4 + 2 * 2 = 12, with an area of 4 * 2 = 8 and a centre of (3, 2).
        EXPECT_FLOAT_EQ(info.length(), float(2 * (w - 1) + 2 * (h - 1)));
        EXPECT_EQ(info.area(), (w - 1) * (h - 1));
        EXPECT_DOUBLE_EQ(info.center().x, (w + 1) / 2.0);
        EXPECT_DOUBLE_EQ(info.center().y, (h + 1) / 2.0);
    }
}

TEST(ContourTest, AnUnknownTypeCollectsNothingButTracesEveryBorder) {
    Vector<List<Point>> contours{pointsOf({{7, 7}})};
    ContourExtractor extractor;
    extractor.run(contourImage(kSquareWithHole), contours, static_cast<ContourType>(3));
    EXPECT_EQ(contours, (Vector<List<Point>>{pointsOf({{7, 7}})})) << "appended to, never cleared";
    // Both borders were used up by run() although neither was collected, so nothing is left to ask
    // for.
    EXPECT_FALSE(extractor.hasNext());
    EXPECT_FALSE(extractor.nextContour());
}

TEST(ContourTest, ExtractionRefusesImagesThatAreNotGray) {
    Vector<List<Point>> contours{pointsOf({{1, 1}})};
    const Vector<List<Point>> before = contours;
    // The default-made Image is refused with the same message as the RGB one. The list starts with
    // one point so that the comparison below would notice a clearing as well as an addition.
    for (const Image& image : {Image(ImageInfo(4, 4, Format::RGB)), Image()}) {
        try {
            ContourExtractor().run(image, contours, zeb::cv::contour::AllContours);
            ADD_FAILURE() << "no exception";
        } catch (const zeb::cv::Exception& error) {
            EXPECT_STREQ(error.what(), "Wrong image format, grayscale image expected.");
        }
        EXPECT_EQ(contours, before);
    }
}

TEST(ContourTest, MeasuringAnEmptyContourThrows) {
    const List<Point> empty;
    try {
        ContourInfo info(empty);
        ADD_FAILURE() << "no exception";
    } catch (const zeb::core::Exception& error) {
        EXPECT_EQ(error.getMessage(), "Contour has no points.");
    }
    // A single point is valid input, unlike none. It has no length or area, and its centre is the
    // default PointF rather than the point (4, 5) itself.
    const List<Point> one = pointsOf({{4, 5}});
    const ContourInfo single(one);
    EXPECT_EQ(single.length(), 0.0f);
    EXPECT_EQ(single.area(), 0);
    EXPECT_EQ(single.center(), zeb::core::PointF{});
    // The info refers to the caller's list instead of copying it, so the list must outlive the
    // info.
    EXPECT_EQ(&single.contour(), &one);
}

TEST(ContourTest, ASecondBeginStartsAfresh) {
    zeb::cv::contour::ChainCodeExtractor extractor;
    EXPECT_FALSE(extractor.hasNext()) << "a fresh extractor has nothing";
    EXPECT_FALSE(extractor.nextContour());
    const Image image = contourImage(kSquareWithHole);
    // The second pass begins on an extractor that has run dry; it must find the outer border and
    // the hole again, not zero and not four.
    for (int pass = 0; pass < 2; ++pass) {
        extractor.begin(image);
        int traced = 0;
        while (extractor.nextContour())
            ++traced;
        EXPECT_EQ(traced, 2) << "pass " << pass;
    }
    // Ended before anything was traced, so the two borders still waiting must be dropped.
    extractor.begin(image);
    extractor.end();
    EXPECT_FALSE(extractor.nextContour()) << "an ended extractor traces nothing";
}

TEST(ContourTest, TheWholeImageIsSearchedAndItsRowStepFollowed) {
    // 40 columns: rows carry spare bytes, which must not be read as pixels.
    std::vector<std::string> rows(3, std::string(40, '.'));
    rows[1][39] = '#';
    Image image = contourImage(rows);
    // The region covers columns 0 to 9 and the only foreground pixel is in column 39, so finding
    // it shows that extraction ignores the region of interest.
    zeb::core::image::setRoi(image, {0, 0, Color::red, 10, 3});
    const auto contours = contoursOf(image, zeb::cv::contour::AllContours);
    EXPECT_EQ(contours, (Vector<List<Point>>{pointsOf({{39, 1}})}));
}

} // namespace
