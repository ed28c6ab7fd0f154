// The visibility graph the searches run on, and their open list.

#include "../src/Grid.h"
#include "../src/PathSearch.h"
#include "LatticeReference.h"
#include "RouteChecks.h"
#include "tolvane/routing/Router.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <tuple>

namespace {

using namespace routing_testing;
using tolvane::routing::ConnectorId;
using tolvane::routing::Grid;
using tolvane::routing::Heading;
using tolvane::routing::OpenList;
using tolvane::routing::Router;
using tolvane::routing::Settings;

// South is the heading of growing y, so "top" is the smaller y throughout these scenes.
constexpr Heading kAllHeadings[] = {Heading::East, Heading::South, Heading::West, Heading::North};

// Every edge joins two nodes on one line, both ways, and runs clear of the
// obstacles' interiors.
std::string graphFault(const Grid& grid, const std::vector<Rect>& obstacles) {
    for (std::size_t node = 0; node < grid.nodeCount(); ++node) {
        for (const Heading heading : kAllHeadings) {
            const std::uint32_t next = grid.neighbour(node, heading);
            if (next == Grid::kNone)
                continue;
            const Point a = grid.point(node), b = grid.point(next);
            // Exact comparison is meant: both ends must carry the very same coordinate of the line
            // they share, with no rounding between them.
            const bool onLine = heading == Heading::East || heading == Heading::West ? a.y == b.y : a.x == b.x;
            const bool forward = heading == Heading::East    ? b.x > a.x
                                 : heading == Heading::West  ? b.x < a.x
                                 : heading == Heading::South ? b.y > a.y
                                                             : b.y < a.y;
            // The comparisons above are strict, so an edge between two nodes at the same point
            // fails here too.
            if (!onLine || !forward)
                return "the edge " + describe({a, b}) + " does not run in its heading";
            if (grid.neighbour(next, tolvane::routing::opposite(heading)) != node)
                return "the edge " + describe({a, b}) + " is not joined back";
            // Only open interiors count, so an edge along an obstacle's side passes. That lets a
            // line run between two obstacles that share a side.
            for (const Rect& obstacle : obstacles) {
                if (crossesInterior(a, b, obstacle))
                    return "the edge " + describe({a, b}) + " crosses an obstacle";
            }
        }
    }
    // The empty string means no fault, which the tests compare against so that a failure prints
    // its reason.
    return {};
}

TEST(GraphTest, EdgesRunClearOfObstaclesAlsoBetweenObstaclesThatTouch) {
    struct Case {
        const char* name;
        std::vector<Rect> obstacles;
        std::vector<Point> ends;
    };
    // With obstacles present, the ends lie on their sides, as where a route leaves or enters a
    // block: (40, 15) is on the right side of the first obstacle in "apart". The last case has no
    // obstacles, so its lines can come only from the ends and whatever bounds the graph.
    const std::vector<Case> cases{
        {"apart", {{0, 0, 40, 30}, {100, 10, 140, 60}}, {{40, 15}, {100, 40}}},
        {"overlapping", {{0, 0, 40, 30}, {20, 20, 70, 50}}, {{70, 25}, {0, 10}}},
        {"touching", {{0, 0, 40, 30}, {40, 0, 80, 30}, {40, 30, 80, 60}}, {{80, 15}, {0, 15}}},
        {"ends outside", {}, {{0, 0}, {100, 50}}},
    };
    for (const Case& c : cases) {
        const Grid grid = Grid::amongObstacles(c.obstacles, c.ends, 16);
        EXPECT_EQ(graphFault(grid, c.obstacles), "") << c.name;
        for (const Point& end : c.ends)
            EXPECT_TRUE(grid.nodeAt(end)) << c.name << ": no node at " << describe({end});
    }
    // Two obstacles meeting at x = 40 leave that line free between them.
    const Grid touching = Grid::amongObstacles(cases[2].obstacles, cases[2].ends, 16);
    // All three obstacles have a corner at (40, 30), and the first two share the side above it,
    // from y = 0 to y = 30. An edge north from here therefore has to run along that shared side.
    const auto between = touching.nodeAt({40, 30});
    ASSERT_TRUE(between);
    EXPECT_NE(touching.neighbour(*between, Heading::North), Grid::kNone);
}

TEST(GraphTest, ALineReachesOnlyAsFarAsWhatMadeItSeesIt) {
    // A wall between two blocks of other heights hides each block's edges from
    // the other side; the frame and the wall's own edges run everywhere.
    const Rect left{0, 0, 40, 30}, wall{100, -200, 120, 200}, right{200, 50, 240, 90};
    // No ends are passed, so no line through an end can add a node that the checks below expect to
    // be absent.
    const Grid grid = Grid::amongObstacles({left, wall, right}, {}, 16);
    EXPECT_EQ(graphFault(grid, {left, wall, right}), "");
    EXPECT_TRUE(grid.nodeAt({wall.left, left.top}));    // the left block's top line up to the wall
    EXPECT_FALSE(grid.nodeAt({wall.right, left.top}));  // not beyond it
    // Nothing stands above the right block at x = 200, so it is the line y = 0, stopped by the
    // wall, that is missing here.
    EXPECT_FALSE(grid.nodeAt({right.left, left.top}));
    EXPECT_TRUE(grid.nodeAt({wall.right, right.top}));  // the right block's line back to the wall
    EXPECT_FALSE(grid.nodeAt({left.right, right.top})); // but not behind it
    EXPECT_TRUE(grid.nodeAt({wall.right, wall.top}));   // the wall's top line runs everywhere
    EXPECT_TRUE(grid.nodeAt({left.left, wall.top}));
    EXPECT_TRUE(grid.nodeAt({right.right, wall.top}));
    // Ignoring the obstacles every line crosses every other.
    const Grid through = Grid::throughObstacles({left, wall, right}, {}, 16);
    EXPECT_TRUE(through.nodeAt({right.left, left.top}));
    EXPECT_TRUE(through.nodeAt({wall.left, right.bottom}));
}

// Scenes where the graph leaves out most lines: the routes must cost as
// little as the best path over every integer point.
TEST(GraphTest, RoutesAmongSparseLinesCostAsLittleAsOnAFineLattice) {
    struct Case {
        const char* name;
        std::vector<Rect> obstacles; // buffered
        Point source;
        // Index into obstacles of the one around the source; the reference cost starts at that
        // obstacle's right side.
        std::size_t sourceObstacle;
        Point target;
        std::size_t targetObstacle;
    };
    const std::vector<Case> cases{
        {"over a wall", {{0, 0, 40, 30}, {80, -60, 100, 90}, {140, 20, 180, 50}}, {20, 15}, 0, {160, 35}, 2},
        {"back past a wall",
         {{0, 0, 40, 30}, {80, -60, 100, 90}, {140, 20, 180, 50}},
         {160, 35},
         2,
         {20, 15},
         0},
        {"through a gap",
         {{0, 0, 40, 30}, {80, -80, 100, 10}, {80, 14, 100, 100}, {140, 0, 180, 30}},
         {20, 20},
         0,
         {160, 5},
         3},
        {"between touching walls",
         {{0, 0, 40, 30}, {60, -40, 80, 60}, {80, -40, 100, 60}, {140, 60, 180, 90}},
         {20, 15},
         0,
         {160, 75},
         3},
        {"around a row of blocks",
         {{0, 40, 40, 70}, {60, 0, 90, 30}, {110, 5, 140, 35}, {160, -5, 190, 25}, {220, 40, 260, 70}},
         {20, 55},
         0,
         {240, 55},
         4},
    };
    Settings settings;
    settings.shapeBuffer = 0; // the obstacles are given buffered
    // The lattice counts only length and bends, so any further penalty would make the two costs
    // incomparable.
    settings.reverseDirectionPenalty = 0;
    for (const Case& c : cases) {
        Router router(settings);
        for (const Rect& obstacle : c.obstacles)
            router.addShape(obstacle);
        const ConnectorId id = router.addConnector(c.source, c.target, nullptr);
        router.processTransaction();
        const Route& route = router.route(id);
        // Soundness comes first: a route cutting through an obstacle could be cheaper than the
        // reference, and comparing costs would then say nothing useful.
        ASSERT_EQ(routeFault(route, c.source, c.target, c.obstacles), "") << c.name << ": " << describe(route);
        Rect area = c.obstacles.front();
        for (const Rect& obstacle : c.obstacles)
            area = {std::min(area.left, obstacle.left), std::min(area.top, obstacle.top),
                    std::max(area.right, obstacle.right), std::max(area.bottom, obstacle.bottom)};
        // The lattice takes no step outside its area, so the margin leaves room for ways around
        // the outermost obstacles. In "over a wall" the union is (0, -60) to (180, 90), and the
        // search covers (-20, -80) to (200, 110).
        const Lattice lattice(c.obstacles, grown(area, 20));
        const Rect& from = c.obstacles[c.sourceObstacle];
        const Rect& to = c.obstacles[c.targetObstacle];
        // The search covers only the part between the two own obstacles, from side to side. In
        // "over a wall" it goes from (40, 15) to (140, 35), cheapest past the wall's end at y =
        // 90: 100 across, 75 down and 55 back up, so 230 plus four bends. The lattice works in
        // whole numbers, so the points and the bend penalty must be integers for the costs to
        // agree.
        const int between = lattice.cost({from.right, c.source.y}, {to.left, c.target.y}, int(settings.bendPenalty));
        // A result of -1 means no path, and must not enter the sum below as if it were a cost.
        ASSERT_GE(between, 0) << c.name;
        // Adds the straight runs inside the own obstacles, 20 at each end in "over a wall", which
        // makes 270 plus four bends there.
        const double reference = (from.right - c.source.x) + between + (c.target.x - to.left);
        EXPECT_NEAR(routeLength(route) + settings.bendPenalty * bendsOf(route), reference, 1e-9)
            << c.name << ": " << describe(route);
    }
}

TEST(GraphTest, ATargetWalledInByObstaclesIsStillReachedFromTheLeft) {
    const Rect source{0, 0, 40, 30}, target{200, 0, 240, 30};
    // The four walls overlap at their corners and leave no opening around the target.
    const std::vector<Rect> ring{{170, -30, 270, -20}, {170, 50, 270, 60}, {170, -30, 180, 60}, {260, -30, 270, 60}};
    Router router;
    router.addShape(source);
    router.addShape(target);
    for (const Rect& wall : ring)
        router.addShape(wall);
    const ConnectorId walledIn = router.addConnector({35, 15}, {205, 21}, nullptr);
    const ConnectorId free = router.addConnector({35, 10}, {-50, 100}, nullptr);
    router.processTransaction();
    // No obstacles are passed, since this route has to cross the ring; only its ends, directions
    // and right angles are checked.
    EXPECT_EQ(routeFault(router.route(walledIn), {35, 15}, {205, 21}, {}), "") << describe(router.route(walledIn));
    std::vector<Rect> obstacles;
    // The second route shares the scene but can reach its target, so it must still respect every
    // obstacle, here with the default buffer.
    for (const Rect& rect : {source, target, ring[0], ring[1], ring[2], ring[3]})
        obstacles.push_back(grown(rect, Settings{}.shapeBuffer));
    EXPECT_EQ(routeFault(router.route(free), {35, 10}, {-50, 100}, obstacles), "") << describe(router.route(free));
}

TEST(GraphTest, TheOpenListGivesItsEntriesBestFirst) {
    // Lowest estimate, then fewest crossings, then the deepest, then the lowest state.
    std::vector<OpenList::Entry> entries;
    // Repeated estimates and amounts with states modulo 7 give ties at every key. Some entries are
    // equal in full: the 11th and 25th both have estimate 10, one crossing, amount 5 and state 3.
    std::uint32_t state = 0;
    for (const double estimate : {30.0, 10.0, 20.0, 10.0})
        for (const int crossings : {1, 0})
            for (const double amount : {5.0, 9.0, 5.0, 0.0})
                entries.push_back({estimate, amount, crossings, state++ % 7});
    // Negating the amount puts the larger one first in the tuple's ascending order.
    const auto order = [](const OpenList::Entry& e) {
        return std::make_tuple(e.estimatedTotal, e.crossings, -e.amount, e.state);
    };
    std::mt19937 random(3);
    OpenList open;
    for (int run = 0; run < 20; ++run) {
        std::shuffle(entries.begin(), entries.end(), random);
        open.clear();
        std::vector<OpenList::Entry> popped;
        // Half pushed first, then one taken per push, as a search does.
        const std::size_t half = entries.size() / 2;
        for (std::size_t i = 0; i < half; ++i)
            open.push(entries[i]);
        // A plain vector holds the same entries as the open list, and a linear search through it
        // gives the expected best.
        std::vector<OpenList::Entry> held(entries.begin(), entries.begin() + std::ptrdiff_t(half));
        // Each step takes one entry and adds one, so both hold 16 throughout. A newly pushed entry
        // may beat those already taken, so each pop is compared with the best held at that moment,
        // not with the previous pop.
        for (std::size_t i = half; i < entries.size(); ++i) {
            const OpenList::Entry best = *std::min_element(
                held.begin(), held.end(), [&](const auto& a, const auto& b) { return order(a) < order(b); });
            const OpenList::Entry taken = open.pop();
            EXPECT_EQ(order(taken), order(best)) << "run " << run << ", step " << i;
            // Removes one entry by its key, so that a fully equal twin stays held.
            held.erase(std::find_if(held.begin(), held.end(), [&](const auto& e) { return order(e) == order(taken); }));
            open.push(entries[i]);
            held.push_back(entries[i]);
        }
        while (!open.empty())
            popped.push_back(open.pop());
        std::sort(held.begin(), held.end(), [&](const auto& a, const auto& b) { return order(a) < order(b); });
        // Equal sizes keep the indexing below within both vectors.
        ASSERT_EQ(popped.size(), held.size());
        for (std::size_t i = 0; i < held.size(); ++i)
            EXPECT_EQ(order(popped[i]), order(held[i])) << "run " << run << ", entry " << i;
    }
}

} // namespace
