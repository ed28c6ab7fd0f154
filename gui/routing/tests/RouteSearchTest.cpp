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

TEST(RouteSearchTest, ARouteCostsNoMoreThanTheBestPathOnAFineLattice) {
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

} // namespace
