#include "../src/Nudging.h"

#include "Blocks.h"
#include "RouteChecks.h"
#include "tolvane/routing/Router.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace {

using namespace routing_testing;
using tolvane::routing::ConnectorId;
using tolvane::routing::Router;
using tolvane::routing::Settings;

struct Piece {
    Point a;
    Point b;
    bool vertical() const { return a.x == b.x; }
    double position() const { return vertical() ? a.x : a.y; }
    double low() const { return vertical() ? std::min(a.y, b.y) : std::min(a.x, b.x); }
    double high() const { return vertical() ? std::max(a.y, b.y) : std::max(a.x, b.x); }
};

std::vector<Piece> piecesOf(const Route& route) {
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i + 1 < route.size(); ++i)
        pieces.push_back({route[i], route[i + 1]});
    return pieces;
}

// The least distance between parallel segments of the two routes that run
// side by side for some length.
double closestParallel(const Route& first, const Route& second) {
    double closest = std::numeric_limits<double>::infinity();
    for (const Piece& p : piecesOf(first)) {
        for (const Piece& q : piecesOf(second)) {
            if (p.vertical() == q.vertical() && std::min(p.high(), q.high()) > std::max(p.low(), q.low()))
                closest = std::min(closest, std::abs(p.position() - q.position()));
        }
    }
    return closest;
}

// A vertical segment of the route that crosses the line y.
std::optional<double> crossingAt(const Route& route, double y) {
    for (const Piece& piece : piecesOf(route)) {
        if (piece.vertical() && piece.low() < y && y < piece.high())
            return piece.a.x;
    }
    return std::nullopt;
}

// Two lines from a block above a wall to a block below it, through the one gap
// in the wall, `free` wide between the buffers.
struct GapScene {
    Block source = makeBlock(0, 0, 0, 2);
    Block target = makeBlock(0, 200, 2, 0);
    Rect leftWall{-300, 60, 100, 100};
    Rect rightWall;

    explicit GapScene(double free) : rightWall{100 + 8 + free, 60, 500, 100} {}

    std::vector<Rect> obstacles() const { return {source.obstacle, target.obstacle, leftWall, rightWall}; }
};

std::pair<Route, Route> routeThroughGap(const GapScene& scene) {
    Router router;
    for (const Rect& obstacle : scene.obstacles())
        router.addShape(obstacle);
    const ConnectorId first = router.addConnector(scene.source.outputs[0], scene.target.inputs[0], nullptr);
    const ConnectorId second = router.addConnector(scene.source.outputs[1], scene.target.inputs[1], nullptr);
    router.processTransaction();
    return {router.route(first), router.route(second)};
}

TEST(NudgingTest, TwoLinesThroughAWideGapRunTheIdealSpacingApart) {
    const GapScene scene(40);
    const auto [first, second] = routeThroughGap(scene);
    std::vector<Rect> grownObstacles;
    for (const Rect& obstacle : scene.obstacles())
        grownObstacles.push_back(grown(obstacle, Settings{}.shapeBuffer));
    EXPECT_EQ(routeFault(first, scene.source.outputs[0], scene.target.inputs[0], grownObstacles), "")
        << describe(first);
    EXPECT_EQ(routeFault(second, scene.source.outputs[1], scene.target.inputs[1], grownObstacles), "")
        << describe(second);
    const auto firstInGap = crossingAt(first, 80), secondInGap = crossingAt(second, 80);
    ASSERT_TRUE(firstInGap && secondInGap) << describe(first) << " / " << describe(second);
    EXPECT_GE(std::abs(*firstInGap - *secondInGap), Settings{}.idealNudging);
    EXPECT_GE(closestParallel(first, second), Settings{}.idealNudging)
        << describe(first) << " / " << describe(second);
}

TEST(NudgingTest, TwoLinesThroughANarrowGapSpreadAsFarAsItAllows) {
    const GapScene scene(8);
    const auto [first, second] = routeThroughGap(scene);
    const auto firstInGap = crossingAt(first, 80), secondInGap = crossingAt(second, 80);
    ASSERT_TRUE(firstInGap && secondInGap) << describe(first) << " / " << describe(second);
    EXPECT_EQ(std::abs(*firstInGap - *secondInGap), 8.0);
    for (const double x : {*firstInGap, *secondInGap}) {
        EXPECT_GE(x, scene.leftWall.right + 4);
        EXPECT_LE(x, scene.rightWall.left - 4);
    }
}

// A route that leaves its source with a short run and a short step down, then
// runs back left, beside another route's segment that pushes that run up: the
// step keeps some length, so the run cannot join the first segment and lead
// the route out of its source to the left.
TEST(NudgingTest, APushedSegmentLeavesItsNeighboursSomeLength) {
    const Route backwards{{0, 0}, {7, 0}, {7, 4}, {-100, 4}, {-100, 200}, {-93, 200}};
    const Route beside{{-80, 10}, {-70, 10}, {-70, 6}, {-20, 6}, {-20, 50}, {-10, 50}};
    const auto routes = tolvane::routing::nudged({backwards, beside}, {}, 12);
    ASSERT_EQ(routes.size(), 2U);
    EXPECT_EQ(routeFault(routes[0], backwards.front(), backwards.back(), {}), "") << describe(routes[0]);
    EXPECT_EQ(routeFault(routes[1], beside.front(), beside.back(), {}), "") << describe(routes[1]);
    EXPECT_EQ(bendsOf(routes[0]), 4) << describe(routes[0]);
}

// Two routes into neighbouring inputs, one coming down from above into the
// upper input, the other running along the upper input's row and stepping
// down to the lower one, both turning at one point: there the two read as
// crossing, each seeming to end at the other's input. The steps move apart,
// the lower one's first, so that the two neither meet nor cross.
TEST(NudgingTest, TwoRoutesThatTurnAtOnePointTurnApart) {
    const Route fromAbove{{0, -96}, {120, -96}, {120, -6}, {150, -6}};
    const Route alongTheRow{{0, -6}, {120, -6}, {120, 6}, {150, 6}};
    const auto routes = tolvane::routing::nudged({fromAbove, alongTheRow}, {}, 12);
    ASSERT_EQ(routes.size(), 2U);
    EXPECT_EQ(routeFault(routes[0], fromAbove.front(), fromAbove.back(), {}), "") << describe(routes[0]);
    EXPECT_EQ(routeFault(routes[1], alongTheRow.front(), alongTheRow.back(), {}), "") << describe(routes[1]);
    const auto downAt = [](const Route& route) { return route[1].x; };
    EXPECT_LT(downAt(routes[1]), downAt(routes[0])) << describe(routes[0]) << " / " << describe(routes[1]);
    EXPECT_EQ(crossingAt(routes[0], -6), std::nullopt) << describe(routes[0]);
}

} // namespace
