#include "LatticeReference.h"
#include "RandomScenes.h"
#include "RouteChecks.h"
#include "tolvane/routing/Router.h"

#include <gtest/gtest.h>
#include <random>

namespace {

using namespace routing_testing;
using tolvane::routing::ConnectorId;
using tolvane::routing::Router;
using tolvane::routing::Settings;

std::vector<Rect> grownObstacles(const std::vector<Block>& blocks, double buffer) {
    std::vector<Rect> obstacles;
    for (const Block& block : blocks)
        obstacles.push_back(grown(block.obstacle, buffer));
    return obstacles;
}

void addShapes(Router& router, const std::vector<Block>& blocks) {
    for (const Block& block : blocks)
        router.addShape(block.obstacle);
}

TEST(RouteSearchTest, RoutesOfRandomScenesAreOrthogonalLeaveAndEnterRightAndAvoidObstacles) {
    std::mt19937 random(11);
    for (int scene = 0; scene < 30; ++scene) {
        const auto blocks = randomBlocks(random, 4, 3);
        if (blocks.empty())
            continue;
        Router router;
        addShapes(router, blocks);
        std::vector<std::pair<ConnectorId, Connection>> connectors;
        for (int i = 0; i < 10; ++i) {
            const Connection connection = randomConnection(random, blocks);
            connectors.emplace_back(router.addConnector(connection.source, connection.target, nullptr),
                                    connection);
        }
        ASSERT_TRUE(router.processTransaction());
        const auto obstacles = grownObstacles(blocks, Settings{}.shapeBuffer);
        for (const auto& [id, connection] : connectors) {
            const auto& route = router.route(id);
            EXPECT_EQ(routeFault(route, connection.source, connection.target, obstacles), "")
                << "scene " << scene << ": " << describe(route);
        }
    }
}

TEST(RouteSearchTest, ARouteCostsAsLittleAsTheBestPathOnAFineLattice) {
    Settings settings;
    settings.reverseDirectionPenalty = 0; // the lattice knows length and bends only
    std::mt19937 random(5);
    int compared = 0;
    for (int scene = 0; scene < 12; ++scene) {
        const auto blocks = randomBlocks(random, 3, 3);
        if (blocks.empty())
            continue;
        const auto obstacles = grownObstacles(blocks, settings.shapeBuffer);
        Rect area = obstacles.front();
        for (const Rect& obstacle : obstacles)
            area = {std::min(area.left, obstacle.left), std::min(area.top, obstacle.top),
                    std::max(area.right, obstacle.right), std::max(area.bottom, obstacle.bottom)};
        area = grown(area, 20);
        const Lattice lattice(obstacles, area);
        for (int i = 0; i < 4; ++i) {
            const Connection connection = randomConnection(random, blocks);
            Router router(settings);
            addShapes(router, blocks);
            const ConnectorId id = router.addConnector(connection.source, connection.target, nullptr);
            router.processTransaction();
            const auto& route = router.route(id);
            ASSERT_EQ(routeFault(route, connection.source, connection.target, obstacles), "")
                << describe(route);

            const Rect& sourceObstacle = obstacles[connection.sourceBlock];
            const Rect& targetObstacle = obstacles[connection.targetBlock];
            const int between =
                lattice.cost({sourceObstacle.right, connection.source.y},
                             {targetObstacle.left, connection.target.y}, int(settings.bendPenalty));
            ASSERT_GE(between, 0);
            const double reference = (sourceObstacle.right - connection.source.x) + between +
                                     (connection.target.x - targetObstacle.left);
            const double cost = routeLength(route) + settings.bendPenalty * bendsOf(route);
            // The lattice finds the best path, so a sound route cannot beat it.
            EXPECT_NEAR(cost, reference, 1e-9) << "scene " << scene << ": " << describe(route);
            ++compared;
        }
    }
    EXPECT_GT(compared, 20);
}

TEST(RouteSearchTest, ATargetLeftOfItsSourceIsReachedByADetour) {
    const Block target = makeBlock(0, 0, 1, 1);
    const Block between = makeBlock(100, 0, 1, 1);
    const Block source = makeBlock(200, 0, 1, 1);
    Router router;
    addShapes(router, {target, between, source});
    const ConnectorId id = router.addConnector(source.outputs[0], target.inputs[0], nullptr);
    router.processTransaction();
    const Route& route = router.route(id);
    EXPECT_EQ(
        routeFault(route, source.outputs[0], target.inputs[0], grownObstacles({target, between, source}, 4)),
        "")
        << describe(route);
    // Out beyond the source, back past the target, and in again: four bends.
    EXPECT_EQ(bendsOf(route), 4) << describe(route);
}

TEST(RouteSearchTest, ALineBackToItsOwnBlockGoesAroundIt) {
    const Block block = makeBlock(0, 0, 1, 1);
    Router router;
    router.addShape(block.obstacle);
    const ConnectorId id = router.addConnector(block.outputs[0], block.inputs[0], nullptr);
    router.processTransaction();
    const Route& route = router.route(id);
    EXPECT_EQ(routeFault(route, block.outputs[0], block.inputs[0], {grown(block.obstacle, 4)}), "")
        << describe(route);
    EXPECT_EQ(bendsOf(route), 4) << describe(route);
}

TEST(RouteSearchTest, EndsOutsideEveryObstacleStillLeaveAndEnterRight) {
    Router router;
    const std::vector<std::pair<Point, Point>> ends{
        {{0, 0}, {100, 0}}, {{0, 0}, {100, 50}}, {{100, 0}, {0, 0}}, {{0, 0}, {0, 50}}, {{0, 0}, {0, 0}}};
    std::vector<ConnectorId> ids;
    for (const auto& [source, target] : ends)
        ids.push_back(router.addConnector(source, target, nullptr));
    router.processTransaction();
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const Route& route = router.route(ids[i]);
        if (ends[i].first == ends[i].second) {
            EXPECT_EQ(route, Route{ends[i].first}); // nothing to draw
            continue;
        }
        EXPECT_EQ(routeFault(route, ends[i].first, ends[i].second, {}), "") << i << ": " << describe(route);
    }
}

// The run from a source inside overlapping shapes leaves the last of them,
// wherever they lie and however large the other shapes are.
TEST(RouteSearchTest, ARunFromOverlappingShapesLeavesPastTheLastOfThem) {
    const std::vector<Rect> shapes{{-200, -10, -160, 10},
                                   {-170, -20, -110, 20},
                                   {40, 300, 60, 330},
                                   // Far larger than the others.
                                   {-500000, 1000, 500000, 900000}};
    Router router;
    for (const Rect& shape : shapes)
        router.addShape(shape);
    const Point source{-195, 0};
    const Point target{100, 60};
    const ConnectorId id = router.addConnector(source, target, nullptr);
    router.processTransaction();
    const Route& route = router.route(id);
    // The first run crosses the source's two shapes; the route keeps out of the others.
    EXPECT_EQ(routeFault(route, source, target, {grown(shapes[2], 4), grown(shapes[3], 4)}), "")
        << describe(route);
    ASSERT_GE(route.size(), 2u);
    EXPECT_EQ(route[1].y, 0);
    EXPECT_GE(route[1].x, -106) << "the run leaves the second shape's buffer: " << describe(route);
}

// Points where a segment of one route passes through the inside of a
// perpendicular segment of the other.
int crossingsBetween(const Route& first, const Route& second) {
    int crossings = 0;
    for (std::size_t i = 0; i + 1 < first.size(); ++i) {
        for (std::size_t j = 0; j + 1 < second.size(); ++j) {
            const bool firstHorizontal = first[i].y == first[i + 1].y;
            const Point& h0 = firstHorizontal ? first[i] : second[j];
            const Point& h1 = firstHorizontal ? first[i + 1] : second[j + 1];
            const Point& v0 = firstHorizontal ? second[j] : first[i];
            const Point& v1 = firstHorizontal ? second[j + 1] : first[i + 1];
            if (h0.y != h1.y || v0.x != v1.x)
                continue;
            crossings += std::min(h0.x, h1.x) < v0.x && v0.x < std::max(h0.x, h1.x) &&
                         std::min(v0.y, v1.y) < h0.y && h0.y < std::max(v0.y, v1.y);
        }
    }
    return crossings;
}

// A line from (0, 0) to (100, 60) may bend down before or after the place where
// another line runs down from a block; one of the two ways crosses that line.
TEST(RouteSearchTest, OfRoutesEqualInCostTheOneCrossingNoOtherIsTaken) {
    struct Case {
        Rect block; // holds the other line's source
        Point otherSource;
        Point otherTarget;
    };
    const std::vector<Case> cases{
        {{30, -70, 50, -30}, {40, -50}, {60, 30}}, // the other line crosses y = 0
        {{30, 110, 50, 150}, {40, 130}, {60, 30}}, // the other line crosses y = 60
    };
    for (const Case& c : cases) {
        Router router;
        router.addShape(c.block);
        const ConnectorId other = router.addConnector(c.otherSource, c.otherTarget, nullptr);
        const ConnectorId line = router.addConnector({0, 0}, {100, 60}, nullptr);
        router.processTransaction();
        EXPECT_EQ(bendsOf(router.route(line)), 2) << describe(router.route(line));
        EXPECT_EQ(crossingsBetween(router.route(line), router.route(other)), 0)
            << describe(router.route(line)) << " / " << describe(router.route(other));
    }
}

} // namespace

namespace {

// Blocks snap to a grid of 6 and keep a buffer of 4: two blocks one grid step
// apart have buffers that overlap, and a line out of one must still go round
// the other, through the gap between them.
TEST(RouteSearchTest, ALineLeavesThroughTheGapToANeighbourOneGridStepAway) {
    const Rect source{0, 0, 46, 33}, neighbour{52, 0, 98, 33}, target{200, 0, 246, 33};
    Router router;
    for (const Rect& block : {source, neighbour, target})
        router.addShape(block);
    const Point from{41, 16.5}, to{205, 16.5};
    const ConnectorId id = router.addConnector(from, to, nullptr);
    router.processTransaction();
    EXPECT_EQ(routeFault(router.route(id), from, to, {source, neighbour, target}), "")
        << describe(router.route(id));
}

} // namespace
