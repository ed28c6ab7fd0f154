/*
 * Draws lines of known position into Gray images, runs the Hough transform and compares the lines
 * it stores as overlays on the returned image. drawPolarLine turns a (rho, theta) pair into
 * pixels, and polarOf reads the pair back from an overlay's end points. The fixture sets the same
 * starting values for each test, gathers the log and finally frees the buffers that the transforms
 * share, so that no array is carried into the next test.
 */
#include "zeb/core/Log.h"
#include "zeb/core/image/Image.h"
#include "zeb/core/image/Overlays.h"
#include "zeb/cv/HoughTransform.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace {

using zeb::core::Color;
using zeb::core::Line;
using zeb::core::Point;
using zeb::core::image::Format;
using zeb::core::image::Image;
using zeb::core::image::ImageInfo;

constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;

// The line is x * cos(theta) + y * sin(theta) = rho. theta is the direction of its normal, so 0
// means a vertical line and 90 degrees a horizontal one.
struct PolarLine {
    double rho;
    double theta; // radians
};

// drawPolarLine only sets pixels to 255, so the tests count on a new image starting at 0.
Image grayImage(int width, int height) {
    return Image(ImageInfo(width, height, Format::Gray));
}

// Sets the pixels whose centre lies within half a pixel of the line.
void drawPolarLine(Image& image, const PolarLine& line) {
    const double c = std::cos(line.theta);
    const double s = std::sin(line.theta);
    for (int y = 0; y < image.info().height; ++y) {
        for (int x = 0; x < image.info().width; ++x) {
            if (std::abs(x * c + y * s - line.rho) < 0.5)
                image.data()[y * image.step() + x] = 255;
        }
    }
}

// The (rho, theta) of an overlay line, read back from its two end points, which
// lie 1000 pixels to either side of the foot point.
PolarLine polarOf(const Line& line) {
    // The start lies at the foot point plus 1000 * (-s, c), the end at the foot point minus that,
    // so swapping the ends would flip both signs. From (50, 1000) to (50, -1000) gives s = 0, c =
    // 1, foot point (50, 0), rho 50 and theta 0.
    const double s = (line.end.x - line.start.x) / 2000.0;
    const double c = (line.start.y - line.end.y) / 2000.0;
    const double x0 = (line.start.x + line.end.x) / 2.0;
    const double y0 = (line.start.y + line.end.y) / 2.0;
    return {x0 * c + y0 * s, std::atan2(s, c)};
}

class HoughTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The receiver keeps this fixture's address, so TearDown must remove it before the fixture
        // is destroyed.
        zeb::core::Log::singleton().setReceiver([this](const std::string& line) { m_log.push_back(line); });
        m_hough.setDelta(1.0f, kDegree);
        m_hough.setThreshold(40);
        m_hough.setMaxLineCount(8);
    }
    void TearDown() override {
        zeb::core::Log::singleton().setReceiver({});
        zeb::cv::HoughTransform::freeBuffer();
    }

    zeb::cv::HoughTransform m_hough;
    std::vector<std::string> m_log;
};

TEST_F(HoughTest, AVerticalLineBecomesAnOverlayThroughItsFootPoint) {
    Image image = grayImage(100, 100);
    drawPolarLine(image, {50, 0});
    m_hough.setMaxLineCount(1);
    const Image result = m_hough.transform(image);
    const auto lines = zeb::core::image::getLines(result);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0], (Line{{50, 1000, Color::red}, {50, -1000, Color::red}, Color::red}));
    EXPECT_TRUE(zeb::core::image::getLines(image).isEmpty()) << "the input keeps no overlay";
    EXPECT_EQ(result.constData(), image.constData()) << "the copy shares the pixels";
    EXPECT_TRUE(m_log.empty());
}

class HoughLineTest : public HoughTest, public ::testing::WithParamInterface<PolarLine> {};

// The steps are one pixel and one degree, so the tolerances let the neighbouring step pass: 1.5 in
// rho, and 1.01 degrees in theta, where the hundredth leaves room for rounding.
TEST_P(HoughLineTest, FindsALineDrawnAtAKnownRhoAndTheta) {
    Image image = grayImage(160, 120);
    drawPolarLine(image, GetParam());
    m_hough.setMaxLineCount(1);
    const auto lines = zeb::core::image::getLines(m_hough.transform(image));
    ASSERT_EQ(lines.size(), 1);
    const PolarLine found = polarOf(lines[0]);
    EXPECT_NEAR(found.rho, GetParam().rho, 1.5);
    EXPECT_NEAR(found.theta, GetParam().theta, 1.01 * kDegree);
}

// The angles cover both axes and slopes in both directions. The last line needs a negative rho
// because its normal, with theta kept below 180 degrees, points away from it.
INSTANTIATE_TEST_SUITE_P(Lines, HoughLineTest,
                         ::testing::Values(PolarLine{60, 0}, PolarLine{30, 90 * kDegree},
                                           PolarLine{70, 45 * kDegree}, PolarLine{40, 120 * kDegree},
                                           PolarLine{100, 30 * kDegree}, PolarLine{-50, 150 * kDegree}));

TEST_F(HoughTest, FindsEachOfSeveralLinesOnce) {
    const std::vector<PolarLine> drawn{{20, 0}, {90, 90 * kDegree}, {80, 60 * kDegree}};
    Image image = grayImage(160, 120);
    for (const PolarLine& line : drawn)
        drawPolarLine(image, line);
    // Each line is 100 pixels long at least; the near misses of a line's votes
    // at neighbouring angles stay far below that.
    m_hough.setThreshold(80);
    const auto lines = zeb::core::image::getLines(m_hough.transform(image));
    ASSERT_EQ(lines.size(), 3);
    std::vector<bool> met(drawn.size(), false);
    // The order of the results is left open. With three results for three well separated lines,
    // one line found twice would leave another unmet.
    for (const Line& line : lines) {
        const PolarLine found = polarOf(line);
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            if (std::abs(found.rho - drawn[i].rho) <= 1.5 &&
                std::abs(found.theta - drawn[i].theta) <= 1.01 * kDegree)
                met[i] = true;
        }
    }
    EXPECT_EQ(met, std::vector<bool>(drawn.size(), true));
}

TEST_F(HoughTest, LinesAreInTheCoordinatesOfTheRegionOfInterest) {
    Image image = grayImage(100, 100);
    drawPolarLine(image, {60, 0});
    // The region starts at column 10, so image column 60 becomes 50. Its 70 rows still give more
    // votes than the threshold of 40.
    zeb::core::image::setRoi(image, {10, 20, Color::red, 80, 70});
    m_hough.setMaxLineCount(1);
    const auto lines = zeb::core::image::getLines(m_hough.transform(image));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].start, (Point{50, 1000, Color::red}));
}

TEST_F(HoughTest, TheLineCountLimitsWhatOneTransformStores) {
    Image image = grayImage(200, 60);
    for (int x = 5; x < 200; x += 13)
        drawPolarLine(image, {double(x), 0}); // 15 vertical lines
    // The array is shared but the limit is each object's own: m_hough has to stop at 10 although
    // there is room for 20, and the copy must still find all 15 afterwards.
    zeb::cv::HoughTransform many = m_hough;
    many.setMaxLineCount(20);
    m_hough.setMaxLineCount(10); // the shared array keeps its 20 entries
    EXPECT_EQ(zeb::core::image::getLines(m_hough.transform(image)).size(), 10);
    EXPECT_EQ(zeb::core::image::getLines(many.transform(image)).size(), 15);
}

TEST_F(HoughTest, CopiesKeepTheirOwnSettings) {
    Image image = grayImage(100, 100);
    drawPolarLine(image, {50, 0});
    zeb::cv::HoughTransform copy;
    copy = m_hough;
    // Set after the copy was made. A line of 100 pixels cannot reach 1000 votes, but the copy
    // still works with 40.
    m_hough.setThreshold(1000);
    EXPECT_TRUE(zeb::core::image::getLines(m_hough.transform(image)).isEmpty());
    EXPECT_EQ(zeb::core::image::getLines(copy.transform(image)).size(), 1);
}

TEST_F(HoughTest, ATransformAfterTheBuffersWereFreedStillFindsItsLines) {
    Image image = grayImage(100, 100);
    drawPolarLine(image, {50, 0});
    zeb::cv::HoughTransform::freeBuffer(); // the line array is gone, the settings stay
    EXPECT_EQ(zeb::core::image::getLines(m_hough.transform(image)).size(), 1);
    EXPECT_TRUE(m_log.empty());
}

struct HoughRefusal {
    const char* name;
    Image image;
    float rhoStep;
    float thetaStep;
    int maxLineCount;
    std::string line;
};

TEST_F(HoughTest, RefusedImagesComeBackWithoutLines) {
    const Image rgb(ImageInfo(20, 20, Format::RGB));
    const Image gray = grayImage(20, 20);
    // Comparisons such as nan <= 0 are false, so a test for non-positive steps alone would let
    // this value through.
    const float nan = std::nanf("");
    const std::string onlyBinary = "zeb::cv::HoughtTransform::transform: only binary images accepted";
    const std::string invalid = "zeb::cv::HoughtTransform::transform: invalid arguments";
    // Each case breaks one rule, except the one whose settings are all 0. In the last, pi / 1e-9
    // is about 3.1e9 angle steps, more than a 32-bit int can count.
    const std::vector<HoughRefusal> cases{
        {"three channels", rgb, 1.0f, kDegree, 4, onlyBinary},
        {"null image", Image(), 1.0f, kDegree, 4, onlyBinary},
        {"settings never made", gray, 0.0f, 0.0f, 0, invalid},
        {"negative rho step", gray, -1.0f, kDegree, 4, invalid},
        {"theta step not a number", gray, 1.0f, nan, 4, invalid},
        {"no line count", gray, 1.0f, kDegree, 0, invalid},
        {"accumulator beyond any buffer", gray, 1e-9f, 1e-9f, 4, invalid},
    };
    for (const HoughRefusal& refusal : cases) {
        SCOPED_TRACE(refusal.name);
        m_log.clear();
        // A new object for each case, so that the fixture's valid settings cannot stand in for the
        // values under test.
        zeb::cv::HoughTransform hough;
        hough.setDelta(refusal.rhoStep, refusal.thetaStep);
        hough.setMaxLineCount(refusal.maxLineCount);
        const Image result = hough.transform(refusal.image);
        EXPECT_TRUE(zeb::core::image::getLines(result).isEmpty());
        EXPECT_EQ(result.constData(), refusal.image.constData());
        EXPECT_EQ(m_log, std::vector<std::string>{refusal.line});
    }
}

} // namespace
