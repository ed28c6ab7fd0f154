/*
 * Checks when edits to a Router take effect and which listeners hear of them. Edits are queued by
 * the calls that add, move or remove shapes and connectors, and processTransaction then applies
 * them, updates the routes and calls back. The tests compare the router's stored routes with what
 * a Heard object recorded, often across several transactions in a row. Bad coordinates and unknown
 * ids are expected to throw at the call itself, without waiting for a transaction.
 */
#include "Blocks.h"
#include "RandomScenes.h"
#include "RouteChecks.h"
#include "tolvane/routing/Router.h"

#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <random>
#include <stdexcept>

namespace {

using namespace routing_testing;
using tolvane::routing::ConnectorId;
using tolvane::routing::Router;
using tolvane::routing::ShapeId;

// Counts the calls back per connector and keeps the route each call passed.
struct Heard {
    // Keyed by the number given to listener(), not by ConnectorId. Reading with [] adds a zero
    // entry for a key that was never called, so checks that the map is empty must come before such
    // reads.
    std::map<int, int> calls;
    std::map<int, Route> routes;

    // The callback holds the address of this object, which must therefore stay in place and alive
    // while a transaction may call it. The route is copied, so later changes in the router do not
    // alter what was heard.
    Router::RouteChanged listener(int key) {
        return [this, key](const Route& route) {
            ++calls[key];
            routes[key] = route;
        };
    }
};

TEST(TransactionTest, NothingIsRoutedOrCalledBackBeforeTheTransaction) {
    const Block source = makeBlock(0, 0, 1, 1), target = makeBlock(150, 30, 1, 1);
    Router router;
    router.addShape(source.obstacle);
    router.addShape(target.obstacle);
    Heard heard;
    const ConnectorId id = router.addConnector(source.outputs[0], target.inputs[0], heard.listener(0));
    // A connector that is queued but not yet routed has an empty route; asking for it does not
    // throw.
    EXPECT_TRUE(router.route(id).empty());
    EXPECT_TRUE(heard.calls.empty());

    EXPECT_TRUE(router.processTransaction());
    EXPECT_EQ(heard.calls[0], 1);
    EXPECT_EQ(heard.routes[0], router.route(id));
    EXPECT_FALSE(router.route(id).empty());

    // Queued changes wait for the next transaction; none at all is no transaction.
    const Route before = router.route(id);
    // Moves the target end down by 12, which is sure to change the route once the transaction
    // runs, but neither the route nor the count before it.
    router.setEnds(id, source.outputs[0], {target.inputs[0].x, target.inputs[0].y + 12});
    EXPECT_EQ(router.route(id), before);
    EXPECT_EQ(heard.calls[0], 1);
    EXPECT_TRUE(router.processTransaction());
    EXPECT_EQ(heard.calls[0], 2);
    EXPECT_FALSE(router.processTransaction());
    EXPECT_EQ(heard.calls[0], 2);
}

TEST(TransactionTest, MovingAFarObstacleCallsNothingBack) {
    const Block source = makeBlock(0, 0, 1, 1), target = makeBlock(150, 30, 1, 1),
                far = makeBlock(0, 400, 1, 1);
    Router router;
    router.addShape(source.obstacle);
    router.addShape(target.obstacle);
    const ShapeId farShape = router.addShape(far.obstacle);
    Heard heard;
    router.addConnector(source.outputs[0], target.inputs[0], heard.listener(0));
    router.processTransaction();
    router.moveShape(farShape, makeBlock(60, 300, 1, 1).obstacle);
    // True because a move was queued, although no route changed: the result tells that there was
    // work, not that a listener was called.
    EXPECT_TRUE(router.processTransaction());
    EXPECT_EQ(heard.calls[0], 1);
}

TEST(TransactionTest, AnObstacleMovedOntoARouteReroutesItAndRemovingItStraightensIt) {
    const Block source = makeBlock(0, 0, 1, 1), target = makeBlock(200, 0, 1, 1);
    Router router;
    router.addShape(source.obstacle);
    router.addShape(target.obstacle);
    // The wall starts far below the straight line between the two ports, so the first route is
    // just its two ends.
    const ShapeId wall = router.addShape(makeBlock(100, 300, 1, 1).obstacle);
    Heard heard;
    const ConnectorId id = router.addConnector(source.outputs[0], target.inputs[0], heard.listener(0));
    router.processTransaction();
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces.
    EXPECT_EQ(router.route(id), (Route{source.outputs[0], target.inputs[0]}));

    const Block inTheWay = makeBlock(100, 0, 1, 1);
    router.moveShape(wall, inTheWay.obstacle);
    router.processTransaction();
    EXPECT_EQ(heard.calls[0], 2);
    EXPECT_EQ(routeFault(router.route(id), source.outputs[0], target.inputs[0],
                         {grown(source.obstacle, 4), grown(target.obstacle, 4), grown(inTheWay.obstacle, 4)}),
              "");
    // Away from the line, along the wall, back and on to the target: four bends.
    EXPECT_EQ(bendsOf(router.route(id)), 4) << describe(router.route(id));

    router.removeShape(wall);
    router.processTransaction();
    EXPECT_EQ(heard.calls[0], 3);
    EXPECT_EQ(router.route(id), (Route{source.outputs[0], target.inputs[0]}));
}

TEST(TransactionTest, ARemovedConnectorIsNeitherRoutedNorCalledBack) {
    const Block source = makeBlock(0, 0, 1, 1), target = makeBlock(150, 30, 1, 1);
    Router router;
    Heard heard;
    const ConnectorId id = router.addConnector(source.outputs[0], target.inputs[0], heard.listener(0));
    router.removeConnector(id);
    // Adding and removing before the first transaction still counts as queued work, yet the
    // connector is never routed.
    EXPECT_TRUE(router.processTransaction());
    EXPECT_TRUE(heard.calls.empty());
    EXPECT_THROW(router.route(id), std::invalid_argument);
    EXPECT_THROW(router.setEnds(id, {}, {}), std::invalid_argument);
    // No shape was added to this router, so the id belongs to none.
    EXPECT_THROW(router.removeShape(ShapeId{7}), std::invalid_argument);
}

TEST(TransactionTest, CoordinatesThatAreNotFiniteOrBoundsTurnedInsideOutAreRefused) {
    Router router;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_THROW(router.addShape({0, 0, nan, 10}), std::invalid_argument);
    EXPECT_THROW(router.addShape({10, 0, 0, 10}), std::invalid_argument);
    // A valid shape, so that the throw below comes from the infinite bound and not from an unknown
    // id; the connector further down serves setEnds in the same way.
    const ShapeId shape = router.addShape({0, 0, 10, 10});
    EXPECT_THROW(router.moveShape(shape, {0, -infinity, 10, 10}), std::invalid_argument);
    EXPECT_THROW(router.addConnector({nan, 0}, {10, 10}, nullptr), std::invalid_argument);
    const ConnectorId connector = router.addConnector({0, 0}, {10, 10}, nullptr);
    EXPECT_THROW(router.setEnds(connector, {0, 0}, {infinity, 10}), std::invalid_argument);
    // The refused calls leave the router usable, and the accepted shape and connector are
    // processed as usual.
    EXPECT_TRUE(router.processTransaction());
    EXPECT_EQ(router.route(connector).front(), (Point{0, 0}));
}

TEST(TransactionTest, ACallbackMayRemoveItsOwnConnector) {
    Router router;
    ConnectorId id{};
    int calls = 0;
    // The callback captures id by reference. It is assigned before the callback reads it, because
    // addConnector only queues and the call comes from processTransaction.
    id = router.addConnector({0, 0}, {100, 20}, [&](const Route&) {
        ++calls;
        router.removeConnector(id);
    });
    router.processTransaction();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(router.processTransaction()); // the removal it queued
    EXPECT_EQ(calls, 1);
}

// Random edits, transaction after transaction: exactly the connectors whose
// route changed are called back, each once, with its new route.
TEST(TransactionTest, CallbacksFireExactlyForChangedRoutes) {
    std::mt19937 random(3);
    const auto blocks = randomBlocks(random, 4, 3);
    Router router;
    std::vector<ShapeId> shapes;
    for (const Block& block : blocks)
        shapes.push_back(router.addShape(block.obstacle));
    Heard heard;
    std::vector<ConnectorId> connectors;
    for (int i = 0; i < 12; ++i) {
        const Connection connection = randomConnection(random, blocks);
        connectors.push_back(router.addConnector(connection.source, connection.target, heard.listener(i)));
    }
    router.processTransaction();
    int changedSoFar = 0;
    for (int round = 0; round < 25; ++round) {
        // The routes before this round's edits, against which a change is judged; clearing the
        // calls makes the counts below those of this round alone.
        std::map<int, Route> before;
        for (std::size_t i = 0; i < connectors.size(); ++i)
            before[int(i)] = router.route(connectors[i]);
        heard.calls.clear();
        // Move one block a little, as a drag does, and one connector's ends.
        const std::size_t moved = random() % blocks.size();
        const Block& original = blocks[moved];
        // Gives -20 to 20. The cast to int comes before the subtraction, as the generator's
        // unsigned result would wrap below zero.
        const double dx = double(int(random() % 41) - 20), dy = double(int(random() % 41) - 20);
        // Offsets are taken from the original place, not the current one, so a block moved in
        // several rounds never drifts more than 20 from its start on either axis.
        router.moveShape(shapes[moved], {original.obstacle.left + dx, original.obstacle.top + dy,
                                         original.obstacle.right + dx, original.obstacle.bottom + dy});
        const Connection connection = randomConnection(random, blocks);
        router.setEnds(connectors[random() % connectors.size()], connection.source, connection.target);
        router.processTransaction();
        for (std::size_t i = 0; i < connectors.size(); ++i) {
            const bool changed = router.route(connectors[i]) != before[int(i)];
            // Asks count first, so a connector that was not called reads as 0. An unchanged route
            // must give no call, even for the connector whose ends were set.
            EXPECT_EQ(heard.calls.count(int(i)) ? heard.calls[int(i)] : 0, changed ? 1 : 0)
                << round << " " << i;
            if (changed) {
                EXPECT_EQ(heard.routes[int(i)], router.route(connectors[i]));
            }
            changedSoFar += changed;
        }
    }
    // Guards against passing without testing much: over the 25 rounds, more than one route per
    // round must have changed on average.
    EXPECT_GT(changedSoFar, 25);
}

} // namespace
