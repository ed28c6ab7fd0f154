// Seeded random scenes as large as real subprograms get, sparse, dense and
// with blocks one grid step apart, routed from scratch: no line may run
// through a block, and no two nets may share a line where the channel between
// the blocks has room to hold them apart.

#include "RouteQuality.h"

#include "Blocks.h"
#include "RouteChecks.h"
#include "tolvane/routing/Router.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>

namespace {

using namespace routing_testing;
using tolvane::routing::ConnectorId;
using tolvane::routing::Router;
using tolvane::routing::Settings;

// Gaps, row shifts and the sizes passed to makeBlock are whole multiples of this step in
// makeScene.
constexpr double kEditorGrid = 6.0;

// Sets how many grid steps makeScene leaves between obstacles. Sparse leaves 8 to 14 between
// neighbours in a row and 6 to 10 between rows; Dense leaves 2 to 5 both ways; OneGridStepApart
// leaves 1, or 2 in one draw out of four.
enum class Layout { Sparse, Dense, OneGridStepApart };

struct SceneKind {
    const char* name;
    Layout layout;
    int blocks;
    unsigned seed;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SceneKind; otherwise a failure prints the parameter as raw bytes.
void PrintTo(const SceneKind& kind, std::ostream* out) {
    *out << kind.name;
}

struct SceneLine {
    Point source;
    Point target;
    int net;
};

struct QualityScene {
    std::vector<Block> blocks;
    std::vector<SceneLine> lines;
};

// Works on its own copy and shifts body, obstacle and ports by the same offset, so the ports keep
// their places relative to the block.
Block movedBy(Block block, double dx, double dy) {
    const auto move = [&](Rect& r) { r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; };
    move(block.body);
    move(block.obstacle);
    for (auto* side : {&block.inputs, &block.outputs})
        for (Point& p : *side)
            p = {p.x + dx, p.y + dy};
    return block;
}

// Rows of blocks, left to right, the gaps between neighbours chosen by the
// layout; every block stays clear of every other.
QualityScene makeScene(const SceneKind& kind) {
    // One generator feeds all the draws, so an added, dropped or reordered call of uniform changes
    // the rest of the scene for that seed.
    std::mt19937 random(kind.seed);
    const auto uniform = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const auto gap = [&](bool across) {
        switch (kind.layout) {
        case Layout::Sparse:
            return kEditorGrid * uniform(across ? 8 : 6, across ? 14 : 10);
        case Layout::Dense:
            return kEditorGrid * uniform(2, 5);
        case Layout::OneGridStepApart:
            return kEditorGrid * (uniform(0, 3) == 0 ? 2 : 1);
        }
        return kEditorGrid;
    };
    // The factor 1.5 makes the scene wider than it is high: 600 blocks give sqrt(900) = 30 columns
    // and 20 rows, 100 blocks give 13 columns and 8 rows, the last one only partly filled.
    const int columns = int(std::ceil(std::sqrt(kind.blocks * 1.5)));
    QualityScene scene;
    std::vector<int> rowOf;
    double rowTop = 0;
    for (int row = 0; int(scene.blocks.size()) < kind.blocks; ++row) {
        double left = 0;
        double rowBottom = rowTop;
        for (int column = 0; column < columns && int(scene.blocks.size()) < kind.blocks; ++column) {
            const Block shape = makeBlock(0, 0, uniform(1, 3), uniform(1, 2), 2 * kEditorGrid * uniform(2, 4),
                                          2 * kEditorGrid * uniform(2, 4));
            // Blocks of one row stand a little up or down against each other.
            const double down = kEditorGrid * uniform(0, 3);
            // Subtracting the shape's own obstacle edges puts the obstacle, not the body, at left
            // and rowTop + down, so the gaps are measured between the rectangles the router is
            // given.
            const Block block =
                movedBy(shape, left - shape.obstacle.left, rowTop + down - shape.obstacle.top);
            scene.blocks.push_back(block);
            rowOf.push_back(row);
            left = block.obstacle.right + gap(true);
            rowBottom = std::max(rowBottom, block.obstacle.bottom);
        }
        // Measured from the lowest obstacle of the row, so a block shifted down cannot reach into
        // the next row.
        rowTop = rowBottom + gap(false);
    }
    // Most inputs are fed, mostly from blocks near by; an output may feed several.
    const auto count = int(scene.blocks.size());
    for (int to = 0; to < count; ++to) {
        for (const Point& input : scene.blocks[std::size_t(to)].inputs) {
            // Values 0 to 3 of ten leave the input without a line, so about six in ten are fed.
            if (uniform(0, 9) < 4)
                continue;
            const bool near = uniform(0, 4) != 0;
            // Adding a multiple of columns steps whole rows, here two up to one down: with 13
            // columns, block 40 with +2 and one row up gives 29. The clamp keeps sources at the
            // edges of the scene valid. The result may be the block itself, which makes a line
            // back to its own input.
            const int from = near ? std::clamp(to + uniform(-3, 3) + columns * uniform(-2, 1), 0, count - 1)
                                  : uniform(0, count - 1);
            const Block& source = scene.blocks[std::size_t(from)];
            const int output = uniform(0, int(source.outputs.size()) - 1);
            // A block has at most two outputs, so four numbers per block keep the nets distinct:
            // output 1 of block 5 is net 21, and block 6 starts at 24. Lines from one output get
            // one net and may overlap.
            scene.lines.push_back({source.outputs[std::size_t(output)], input, from * 4 + output});
        }
    }
    return scene;
}

class RouteQuality : public testing::TestWithParam<SceneKind> {};

TEST_P(RouteQuality, NoLineCrossesABlockAndNoTwoNetsShareALineWhereThereIsRoom) {
    const QualityScene scene = makeScene(GetParam());
    Router router;
    std::vector<Rect> rectangles;
    for (const Block& block : scene.blocks) {
        router.addShape(block.obstacle);
        rectangles.push_back(block.obstacle);
    }
    std::vector<ConnectorId> ids;
    // The ids keep the order of scene.lines, and the loop below pairs the two by index.
    for (const SceneLine& line : scene.lines)
        ids.push_back(router.addConnector(line.source, line.target, nullptr));
    router.processTransaction();

    std::vector<RoutedLine> routed;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const SceneLine& line = scene.lines[i];
        routed.push_back({router.route(ids[i]), line.net});
        // Checked against the bare rectangles: where blocks stand one step of 6 apart, their
        // buffers of 4 overlap, and a line through that gap has to run inside them.
        EXPECT_EQ(routeFault(routed.back().route, line.source, line.target, rectangles), "")
            << "line " << i << ": " << describe(routed.back().route);
    }
    // Two lines the spacing apart, each the buffer away from the blocks.
    const Settings settings;
    // With grown rectangles, channelWidth measures only the space the buffers leave: a gap of 12
    // counts as 4, and in a gap of 6 the overlapping buffers make it 0, so lines sharing that gap
    // are not counted.
    std::vector<Rect> buffered;
    for (const Rect& rectangle : rectangles)
        buffered.push_back(grown(rectangle, settings.shapeBuffer));
    EXPECT_EQ(segmentsInBlocks(routed, rectangles), 0);
    EXPECT_EQ(avoidableOverlaps(routed, buffered, settings.idealNudging), 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, RouteQuality,
                         testing::Values(SceneKind{"sparse100", Layout::Sparse, 100, 1},
                                         SceneKind{"sparse600", Layout::Sparse, 600, 2},
                                         SceneKind{"dense100", Layout::Dense, 100, 3},
                                         SceneKind{"dense300", Layout::Dense, 300, 4},
                                         SceneKind{"dense600", Layout::Dense, 600, 5},
                                         SceneKind{"oneStep100", Layout::OneGridStepApart, 100, 6},
                                         SceneKind{"oneStep300", Layout::OneGridStepApart, 300, 7},
                                         SceneKind{"oneStep600", Layout::OneGridStepApart, 600, 8}),
                         [](const testing::TestParamInfo<SceneKind>& info) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the suite and free of spaces and punctuation.
                             return std::string(info.param.name);
                         });

} // namespace
