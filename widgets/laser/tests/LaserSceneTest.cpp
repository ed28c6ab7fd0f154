// The laser range finder's scenes and view: dots, grid, axes and field of
// view for a scan, the analysis sector cut to the field of view, and zooming.

#include "zeb_qt_testing/Application.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <numbers>
#include <set>
#include <tuple>
#include <zeb/core/LaserScanMessage.h>
#include <zeb/qt/laserrangefinder/AnalysisScene.h>
#include <zeb/qt/laserrangefinder/View.h>

namespace {

using zeb::core::LaserScanMessage;
namespace laser = zeb::qt::laserrangefinder;

// Radians per degree, in float like the angles of the message.
constexpr float laserTestDegree = std::numbers::pi_v<float> / 180.0f;

// Builds a scan from angles in degrees, spreading the ranges evenly with one on each end angle:
// five ranges from -90 to 90 lie 45 degrees apart. The intensities may be fewer than the ranges.
LaserScanMessage laserScan(float startDegrees, float endDegrees, float maxRange, QList<float> ranges,
                           QList<float> intensities = {}) {
    LaserScanMessage scan;
    scan.startAngle = startDegrees * laserTestDegree;
    scan.endAngle = endDegrees * laserTestDegree;
    // The step divides by the number of gaps, so a scan of one range or none gets step 0 instead
    // of a division by zero. The size has to be read before the ranges are moved away below.
    scan.angleStep =
        ranges.size() > 1 ? (scan.endAngle - scan.startAngle) / static_cast<float>(ranges.size() - 1) : 0;
    scan.maxRange = maxRange;
    scan.ranges = std::move(ranges);
    scan.intensities = std::move(intensities);
    return scan;
}

using LineSet = std::set<std::tuple<double, double, double, double>>;

// Collects the end points in a set, so that a comparison doesn't depend on the order in which the
// scene made the lines. Equal lines collapse into one, so the number of items has to be checked
// separately.
LineSet laserLineSet(const QList<QGraphicsLineItem*>& items) {
    LineSet lines;
    for (const QGraphicsLineItem* item : items) {
        const QLineF line = item->line();
        lines.insert({line.x1(), line.y1(), line.x2(), line.y2()});
    }
    return lines;
}

// The axes and angle lines can be asked for even while they are out of the scene, so what counts
// is whether each item's scene() is this one. True only when all four are in.
bool laserShowsFrame(const laser::Scene& scene) {
    return scene.xAxis()->scene() == &scene && scene.yAxis()->scene() == &scene &&
           scene.startAngleLine()->scene() == &scene && scene.endAngleLine()->scene() == &scene;
}

void expectNearPoint(const QPointF& actual, const QPointF& expected, double tolerance) {
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

} // namespace

TEST(LaserScene, GridCoversTheMaximumRangeRoundedUpInWholeMetres) {
    laser::Scene scene;
    // At 100 scene units to the metre, 4.2 m rounds up to 5 m and the grid ends at 500.
    scene.setData(laserScan(-30, 30, 4.2f, {1, 2}));
    LineSet expected;
    for (double k = 100; k <= 500; k += 100) {
        // Five distances, two signs and two directions make the 20 lines. None is expected at 0,
        // where the axes run.
        for (const double at : {k, -k}) {
            expected.insert({-500, at, 500, at});
            expected.insert({at, -500, at, 500});
        }
    }
    EXPECT_EQ(scene.gridLines().size(), 20);
    EXPECT_EQ(laserLineSet(scene.gridLines()), expected);
    // The axes reach one metre beyond the grid: 600 for a grid that ends at 500.
    EXPECT_EQ(scene.xAxis()->line(), QLineF(-600, 0, 600, 0));
    EXPECT_EQ(scene.yAxis()->line(), QLineF(0, -600, 0, 600));
    EXPECT_EQ(scene.xAxis()->pen().width(), 5);
    EXPECT_EQ(scene.xAxis()->pen().capStyle(), Qt::SquareCap);
    EXPECT_EQ(scene.startAngleLine()->pen().color(), QColor(Qt::blue));
    EXPECT_EQ(scene.backgroundBrush().color(), QColor(0xD7D7D7));
}

TEST(LaserScene, DotsLieAtTheirAnglesAndShowNonZeroIntensitiesYellow) {
    laser::Scene scene;
    // Five ranges but three intensities: the last two dots have none and are expected black, as is
    // the one with 0.5, while -2 and 1 give yellow.
    const LaserScanMessage scan = laserScan(-90, 90, 4, {2, 1.5f, 3, 0.5f, 2}, {0.5f, -2, 1});
    scene.setData(scan);
    ASSERT_EQ(scene.dots().size(), 5);
    const QList<QColor> colours = {Qt::black, Qt::yellow, Qt::yellow, Qt::black, Qt::black};
    for (qsizetype i = 0; i < scan.ranges.size(); ++i) {
        const double angle = scan.startAngle + static_cast<double>(i) * scan.angleStep;
        // The reference position comes from polar coordinates: the first range, 2 m at -90
        // degrees, belongs at about (0, -200). The tolerance takes up the rounding of the float
        // angles.
        const std::complex<double> reference = std::polar(scan.ranges[i] * 100.0, angle);
        expectNearPoint(scene.dots()[i]->pos(), QPointF(reference.real(), reference.imag()), 1e-3);
        // The rectangle is centred on the item's own origin, so pos() is the middle of the dot.
        EXPECT_EQ(scene.dots()[i]->rect(), QRectF(-1, -1, 2, 2));
        EXPECT_EQ(scene.dots()[i]->brush().color(), colours[i]) << i;
        EXPECT_EQ(scene.dots()[i]->pen().color(), colours[i]) << i;
    }
    // A shorter scan keeps as many dots as it has ranges.
    scene.setData(laserScan(-90, 90, 4, {1, 1}));
    EXPECT_EQ(scene.dots().size(), 2);
    EXPECT_EQ(scene.dots()[1]->brush().color(), QColor(Qt::black));
}

TEST(LaserScene, FieldOfViewLinesReachTheGridsEdgeFromTheFirstScanOn) {
    laser::Scene scene;
    scene.setData(laserScan(-45, 30, 4.2f, {1, 1}));
    EXPECT_EQ(scene.startAngleLine()->line().p1(), QPointF(0, 0));
    // The lines end on the square edge of the grid, not on a circle: at -45 degrees that is the
    // corner (500, -500), at 30 degrees x is 500 and y about 289.
    expectNearPoint(scene.startAngleLine()->line().p2(), QPointF(500, -500), 1e-3);
    expectNearPoint(scene.endAngleLine()->line().p2(), QPointF(500, 500 * std::tan(30 * laserTestDegree)),
                    1e-3);
    // A larger range with the same angles lengthens them.
    scene.setData(laserScan(-45, 30, 7.5f, {1, 1}));
    expectNearPoint(scene.startAngleLine()->line().p2(), QPointF(800, -800), 1e-3);
    // Behind the scanner and past the diagonals other edges are met: -135 degrees ends in the
    // corner (-800, -800), and 100 degrees meets the edge y = 800 at x of about -141.
    scene.setData(laserScan(-135, 100, 7.5f, {1, 1}));
    expectNearPoint(scene.startAngleLine()->line().p2(), QPointF(-800, -800), 1e-3);
    expectNearPoint(scene.endAngleLine()->line().p2(), QPointF(800 / std::tan(100 * laserTestDegree), 800),
                    1e-3);
}

TEST(LaserScene, AnEmptyScanClearsAndTheNextScanRestoresEverything) {
    laser::Scene scene;
    const LaserScanMessage scan = laserScan(-30, 30, 2.5f, {1, 2, 1});
    scene.setData(scan);
    const QLineF startLine = scene.startAngleLine()->line();
    // Same angles and maximum range as before, only no ranges: their absence alone has to empty
    // the scene.
    scene.setData(laserScan(-30, 30, 2.5f, {}));
    EXPECT_TRUE(scene.dots().isEmpty());
    EXPECT_TRUE(scene.gridLines().isEmpty());
    EXPECT_FALSE(laserShowsFrame(scene));
    EXPECT_TRUE(scene.items().isEmpty());
    scene.setData(scan);
    EXPECT_EQ(scene.dots().size(), 3);
    // 2.5 m rounds up to 3 m: three distances, two signs and two directions make 12 lines.
    EXPECT_EQ(scene.gridLines().size(), 12);
    EXPECT_TRUE(laserShowsFrame(scene));
    // The angles and range equal those of the scan before the empty one, so a line left out of the
    // scene must come back with the same geometry.
    EXPECT_EQ(scene.startAngleLine()->line(), startLine);
}

TEST(LaserAnalysisScene, SectorIsCutToTheFieldOfView) {
    laser::AnalysisScene scene;
    scene.setData(laserScan(-30, 30, 4, {1, 1}));
    scene.setAngle(0);
    scene.setOpeningAngle(90);
    // Angle and opening are set, but without a distance there is no sector to show yet.
    EXPECT_EQ(scene.sector()->scene(), nullptr);
    scene.setDistance(2.5);
    ASSERT_EQ(scene.sector()->scene(), &scene);
    // A distance of 2.5 m is a radius of 250, and the rectangle is that of the full circle around
    // the scanner.
    EXPECT_EQ(scene.sector()->rect(), QRectF(-250, -250, 500, 500));
    // The ellipse item counts sixteenths of a degree and turns against the scan's angles, as scene
    // y points down in its terms. The sector from -45 to 45 is cut to -30 to 30, so it starts at
    // +30 and spans -60.
    EXPECT_EQ(scene.sector()->startAngle(), 30 * 16);
    EXPECT_EQ(scene.sector()->spanAngle(), -60 * 16);
    EXPECT_EQ(scene.sector()->brush().color(), QColor(255, 0, 0, 127));
    // Turned by a whole turn plus 20 degrees: only the left part stays.
    scene.setAngle(380);
    // 380 degrees counts as 20, so the sector runs from -25 to 65 and is cut at 30: it starts at
    // 25 * 16 = 400 and spans -55 * 16 = -880.
    EXPECT_EQ(scene.sector()->startAngle(), -(20 - 45) * 16);
    EXPECT_EQ(scene.sector()->spanAngle(), -(30 - (20 - 45)) * 16);
    // From 55 to 145 degrees nothing overlaps the field of view, so the sector leaves the scene.
    scene.setAngle(100);
    EXPECT_EQ(scene.sector()->scene(), nullptr);
    scene.setAngle(10);
    // Around 10 degrees a sector would be in view again; it is the negative opening that keeps it
    // out.
    scene.setOpeningAngle(-20);
    EXPECT_EQ(scene.sector()->scene(), nullptr);
    // A valid opening is set again, so that only the distance of 0 can be the reason for the
    // missing sector.
    scene.setOpeningAngle(20);
    scene.setDistance(0);
    EXPECT_EQ(scene.sector()->scene(), nullptr);
}

TEST(LaserAnalysisScene, SectorSetBeforeTheFirstScanAppearsWithIt) {
    laser::AnalysisScene scene;
    scene.setAngle(0);
    scene.setOpeningAngle(40);
    scene.setDistance(1);
    EXPECT_EQ(scene.sector()->scene(), nullptr);
    // The scan has to bring in the sector from values set earlier. From -20 to 20 degrees it lies
    // wholly within the field of view and is not cut.
    scene.setData(laserScan(-90, 90, 4, {1, 1}));
    ASSERT_EQ(scene.sector()->scene(), &scene);
    EXPECT_EQ(scene.sector()->startAngle(), 20 * 16);
    EXPECT_EQ(scene.sector()->spanAngle(), -40 * 16);
}

// A shown view of a known size over a scan with a 4 m grid.
struct LaserViewTest : ::testing::Test {
    // Declared before the view, so that it is destroyed after the view that shows it.
    laser::AnalysisScene scene;
    laser::View view;

    LaserViewTest() {
        // The three ranges lie at -90, 0 and 90 degrees: right, ahead and left. The view isn't
        // fitted, so one scene unit is one pixel at the start.
        scene.setData(laserScan(-90, 90, 3.5f, {2, 2, 2}));
        view.setScene(&scene);
        view.resize(300, 300);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    // The zoom factor whatever the turn: after the base transform's quarter turn m11 is 0 and m12
    // is -1, so m11 alone would tell nothing, while the length of both is 1.
    double scale() const { return std::hypot(view.transform().m11(), view.transform().m12()); }
};

TEST_F(LaserViewTest, ShowsTheScannersForwardDirectionUpAndPositiveAnglesLeft) {
    const QPoint origin = view.mapFromScene(QPointF(0, 0));
    const QPoint ahead = view.mapFromScene(scene.dots()[1]->pos());
    const QPoint left = view.mapFromScene(scene.dots()[2]->pos());
    EXPECT_EQ(scene.dots()[1]->pos(), QPointF(200, 0));
    EXPECT_EQ(ahead.x(), origin.x());
    // Widget y grows downwards, so 2 m ahead is 200 pixels less.
    EXPECT_EQ(ahead.y(), origin.y() - 200);
    EXPECT_EQ(left.x(), origin.x() - 200);
    EXPECT_EQ(left.y(), origin.y());
}

TEST_F(LaserViewTest, ClicksAndTheWheelZoomAtTheMouse) {
    const QPoint at(200, 100);
    // The scene point under the mouse at the start; each zoom below has to leave it there, to
    // within one scene unit.
    const QPointF under = view.mapToScene(at);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    EXPECT_NEAR(scale(), 1.25, 1e-9);
    expectNearPoint(view.mapToScene(at), under, 1.0);
    // The second point is the angle delta, of which the view uses just the sign of y. The event
    // goes to the viewport, from where the scroll area hands it to the view's handler.
    QWheelEvent up(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view.viewport(), &up);
    EXPECT_NEAR(scale(), 1.25 * 1.25, 1e-9);
    expectNearPoint(view.mapToScene(at), under, 1.0);
    // A purely horizontal turn has a y delta of 0 and must not zoom.
    QWheelEvent sideways(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(120, 0), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view.viewport(), &sideways);
    EXPECT_NEAR(scale(), 1.25 * 1.25, 1e-9);
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, at);
    // Zooming out by 0.8 undoes one step of 1.25: 1.5625 becomes 1.25 again.
    EXPECT_NEAR(scale(), 1.25, 1e-9);
    expectNearPoint(view.mapToScene(at), under, 1.0);
    QTest::mouseClick(view.viewport(), Qt::MiddleButton, {}, at);
    // Fitted: the whole scene is in sight, once the scroll bars are gone.
    QCoreApplication::processEvents();
    // One pixel of slack on each side allows for the rounding of the mapped corners to whole
    // pixels.
    EXPECT_TRUE(QRectF(view.viewport()->rect())
                    .adjusted(-1, -1, 1, 1)
                    .contains(view.mapFromScene(scene.sceneRect()).boundingRect()));
    view.resetMatrix();
    EXPECT_EQ(scale(), 1.0);
}

TEST_F(LaserViewTest, LooksRight) {
    // The scan is computed, one ray per degree: each range is the distance to the nearest wall the
    // ray meets.
    QList<float> ranges;
    QList<float> intensities;
    // A room of 6 x 4 metres seen from 1.5 m before its back wall, with a
    // reflector straight ahead.
    for (int degrees = -120; degrees <= 120; ++degrees) {
        const double angle = degrees * laserTestDegree;
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        // Longer than any ray in this room, whose far corners are about 4.92 m away, so some wall
        // always replaces it.
        double range = 8;
        // The limits keep rays that run almost parallel to a wall from dividing by nearly zero. At
        // 120 degrees the back wall is 1.5 / 0.5 = 3 m away and the side wall about 2.31 m, so
        // 2.31 is taken.
        if (c > 1e-6)
            range = std::min(range, 4.5 / c);
        if (c < -1e-6)
            range = std::min(range, 1.5 / -c);
        if (std::abs(s) > 1e-6)
            range = std::min(range, 2.0 / std::abs(s));
        ranges << static_cast<float>(range);
        // The seven rays from -3 to 3 degrees hit the reflector.
        intensities << (std::abs(degrees) < 4 ? 200.0f : 0.0f);
    }
    scene.setData(laserScan(-120, 120, 5.6f, ranges, intensities));
    // The sector runs from -5 to 45 degrees with a radius of 3 m, well inside the field of view.
    scene.setAngle(20);
    scene.setOpeningAngle(50);
    scene.setDistance(3);
    view.resize(400, 400);
    view.fit();
    QCoreApplication::processEvents();
    zeb_qt_testing::saveScreenshot(view, "laser_scan");
}
