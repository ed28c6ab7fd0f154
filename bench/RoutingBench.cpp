// The connection router on a subprogram of 100 blocks and 200 lines: routed
// from scratch (loading a subprogram), and again after one block moved (the
// transaction at the end of a drag, which must feel immediate).
#include "tolvane/routing/Router.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

using tolvane::routing::ConnectorId;
using tolvane::routing::Point;
using tolvane::routing::Rect;
using tolvane::routing::Router;
using tolvane::routing::ShapeId;

namespace {

// A block of 24 x 24 with two inputs and two outputs, as the editor lays it out.
struct BenchBlock {
    Point centre;

    Rect obstacle() const { return {centre.x - 23, centre.y - 19, centre.x + 23, centre.y + 14}; }
    Point input(int i) const { return {centre.x - 18, centre.y + (i == 0 ? -6 : 6)}; }
    Point output(int i) const { return {centre.x + 17, centre.y + (i == 0 ? -6 : 6)}; }
};

struct Line {
    std::size_t from;
    int output;
    std::size_t to;
    int input;
};

// Ten rows of ten blocks; every input is fed by an output of a block a few
// columns to its left or right and a row or two away, as real diagrams are.
struct Subprogram {
    std::vector<BenchBlock> blocks;
    std::vector<Line> lines;

    Subprogram() {
        std::mt19937 random(1);
        for (int row = 0; row < 10; ++row) {
            for (int column = 0; column < 10; ++column)
                blocks.push_back({{column * 110.0, row * 90.0}});
        }
        for (std::size_t to = 0; to < blocks.size(); ++to) {
            for (int input = 0; input < 2; ++input) {
                const int row = int(to / 10) + int(random() % 5) - 2;
                const int column = int(to % 10) + int(random() % 7) - 4;
                const std::size_t from = std::size_t(std::clamp(row, 0, 9) * 10 + std::clamp(column, 0, 9));
                lines.push_back({from, int(random() % 2), to, input});
            }
        }
    }

    struct Routed {
        Router router;
        std::vector<ShapeId> shapes;
        std::vector<ConnectorId> connectors;
    };

    void load(Routed& routed) const {
        for (const BenchBlock& block : blocks)
            routed.shapes.push_back(routed.router.addShape(block.obstacle()));
        for (const Line& line : lines)
            routed.connectors.push_back(routed.router.addConnector(blocks[line.from].output(line.output),
                                                                   blocks[line.to].input(line.input),
                                                                   [](const auto&) {}));
        routed.router.processTransaction();
    }

    // Moves a block by the offset, with the ends of its lines.
    void move(Routed& routed, std::size_t index, Point offset) const {
        BenchBlock block = blocks[index];
        block.centre = {block.centre.x + offset.x, block.centre.y + offset.y};
        routed.router.moveShape(routed.shapes[index], block.obstacle());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Line& line = lines[i];
            if (line.from != index && line.to != index)
                continue;
            const BenchBlock& from = line.from == index ? block : blocks[line.from];
            const BenchBlock& to = line.to == index ? block : blocks[line.to];
            routed.router.setEnds(routed.connectors[i], from.output(line.output), to.input(line.input));
        }
    }
};

void RouteSubprogramFromScratch(benchmark::State& state) {
    const Subprogram subprogram;
    for (auto _ : state) {
        Subprogram::Routed routed;
        subprogram.load(routed);
        benchmark::DoNotOptimize(routed.router.route(routed.connectors.back()).size());
    }
    Subprogram::Routed routed;
    subprogram.load(routed);
    double bends = 0;
    for (const ConnectorId id : routed.connectors)
        bends += double(routed.router.route(id).size()) - 2;
    state.counters["bends per line"] = bends / double(routed.connectors.size());
}
BENCHMARK(RouteSubprogramFromScratch)->Unit(benchmark::kMillisecond);

void RerouteAfterMovingOneBlock(benchmark::State& state) {
    const Subprogram subprogram;
    Subprogram::Routed routed;
    subprogram.load(routed);
    bool away = false;
    for (auto _ : state) {
        away = !away;
        // A block in the middle, dragged 30 to the right and down, and back.
        subprogram.move(routed, 44, away ? Point{30, 24} : Point{0, 0});
        benchmark::DoNotOptimize(routed.router.processTransaction());
    }
}
BENCHMARK(RerouteAfterMovingOneBlock)->Unit(benchmark::kMillisecond);

} // namespace
