// The connection router on the subprograms the editor must handle smoothly:
// 100 blocks with 125 nets and 200 blocks with 250 nets, placed at random.
// Measured: routing from scratch (loading a subprogram) and one drag step of a
// block (moved by a grid step, then the transaction processed), which must
// feel immediate. The bends of all routes are reported as a measure of
// quality, and what the routing tests' checker counts: segments inside blocks
// ("in_blocks") and two nets on one line where a channel has room ("overlaps").
// A drag step stands against routing the subprogram anew ("drag/scratch").
#include "AgainstFloor.h"
#include "RouteQuality.h"
#include "tolvane/routing/Router.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <vector>

using tolvane::routing::ConnectorId;
using tolvane::routing::Point;
using tolvane::routing::Rect;
using tolvane::routing::Router;
using tolvane::routing::ShapeId;

namespace {

constexpr double editorGrid = 6.0;

// A block of 24 x 24 with two inputs and two outputs, as the editor lays it out.
struct BenchBlock {
    Point centre;

    Rect obstacle() const { return {centre.x - 23, centre.y - 19, centre.x + 23, centre.y + 14}; }
    Point input(int i) const { return {centre.x - 18, centre.y + (i == 0 ? -6 : 6)}; }
    Point output(int i) const { return {centre.x + 17, centre.y + (i == 0 ? -6 : 6)}; }
};
constexpr int connectorsPerSide = 2;

// A net from one output to one input of another block.
struct Net {
    std::size_t from;
    int output;
    std::size_t to;
    int input;
};

// Whether two obstacles come closer than the room a line needs between them.
bool crowded(const Rect& a, const Rect& b) {
    constexpr double room = 12.0;
    return a.left < b.right + room && b.left < a.right + room && a.top < b.bottom + room &&
           b.top < a.bottom + room;
}

// Blocks at random grid positions (about one per 120 x 90, as in real
// diagrams), none crowding another; nets between random free outputs and inputs
// of different blocks, each output and input in at most one net.
struct Subprogram {
    std::vector<BenchBlock> blocks;
    std::vector<Net> nets;

    Subprogram(std::size_t blockCount, std::size_t netCount) {
        std::mt19937 random(1);
        const double side = std::sqrt(double(blockCount));
        const auto gridPosition = [&](double extent) {
            return editorGrid * std::uniform_int_distribution<int>(0, int(extent / editorGrid))(random);
        };
        while (blocks.size() < blockCount) {
            const BenchBlock candidate{{gridPosition(120 * side), gridPosition(90 * side)}};
            const bool free = std::none_of(blocks.begin(), blocks.end(), [&](const BenchBlock& block) {
                return crowded(block.obstacle(), candidate.obstacle());
            });
            if (free)
                blocks.push_back(candidate);
        }
        const auto pick = [&](std::size_t count) {
            return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
        };
        std::vector<bool> outputUsed(blockCount * connectorsPerSide);
        std::vector<bool> inputUsed(blockCount * connectorsPerSide);
        while (nets.size() < netCount) {
            const std::size_t output = pick(outputUsed.size());
            const std::size_t input = pick(inputUsed.size());
            const std::size_t from = output / connectorsPerSide;
            const std::size_t to = input / connectorsPerSide;
            if (outputUsed[output] || inputUsed[input] || from == to)
                continue;
            outputUsed[output] = inputUsed[input] = true;
            nets.push_back({from, int(output % connectorsPerSide), to, int(input % connectorsPerSide)});
        }
    }

    // The block a drag is measured on: the one with the most nets.
    std::size_t busiestBlock() const {
        std::vector<int> netsPerBlock(blocks.size());
        for (const Net& net : nets) {
            ++netsPerBlock[net.from];
            ++netsPerBlock[net.to];
        }
        return std::size_t(std::max_element(netsPerBlock.begin(), netsPerBlock.end()) - netsPerBlock.begin());
    }

    struct Routed {
        Router router;
        std::vector<ShapeId> shapes;
        std::vector<ConnectorId> connectors;
    };

    void load(Routed& routed) const {
        for (const BenchBlock& block : blocks)
            routed.shapes.push_back(routed.router.addShape(block.obstacle()));
        for (const Net& net : nets)
            routed.connectors.push_back(routed.router.addConnector(
                blocks[net.from].output(net.output), blocks[net.to].input(net.input), [](const auto&) {}));
        routed.router.processTransaction();
    }

    // Moves a block by the offset, with the ends of its nets.
    void move(Routed& routed, std::size_t index, Point offset) const {
        BenchBlock block = blocks[index];
        block.centre = {block.centre.x + offset.x, block.centre.y + offset.y};
        routed.router.moveShape(routed.shapes[index], block.obstacle());
        for (std::size_t i = 0; i < nets.size(); ++i) {
            const Net& net = nets[i];
            if (net.from != index && net.to != index)
                continue;
            const BenchBlock& from = net.from == index ? block : blocks[net.from];
            const BenchBlock& to = net.to == index ? block : blocks[net.to];
            routed.router.setEnds(routed.connectors[i], from.output(net.output), to.input(net.input));
        }
    }

    static double bends(const Routed& routed) {
        double count = 0;
        for (const ConnectorId id : routed.connectors)
            count += double(routed.router.route(id).size()) - 2;
        return count;
    }

    void countQuality(const Routed& routed, benchmark::State& state) const {
        const tolvane::routing::Settings settings;
        std::vector<routing_testing::RoutedLine> lines;
        for (std::size_t i = 0; i < nets.size(); ++i)
            lines.push_back({routed.router.route(routed.connectors[i]),
                             int(nets[i].from * connectorsPerSide) + nets[i].output});
        std::vector<Rect> rectangles, buffered;
        for (const BenchBlock& block : blocks) {
            rectangles.push_back(block.obstacle());
            buffered.push_back(routing_testing::grown(block.obstacle(), settings.shapeBuffer));
        }
        state.counters["bends"] = bends(routed);
        state.counters["in_blocks"] = routing_testing::segmentsInBlocks(lines, rectangles);
        state.counters["overlaps"] = routing_testing::avoidableOverlaps(lines, buffered, settings.idealNudging);
    }
};

Subprogram benchSubprogram(const benchmark::State& state) {
    return Subprogram(std::size_t(state.range(0)), std::size_t(state.range(1)));
}

// Loads the subprogram into a router of its own and routes every net.
void routeFromScratch(const Subprogram& subprogram) {
    Subprogram::Routed routed;
    subprogram.load(routed);
    benchmark::DoNotOptimize(routed.router.route(routed.connectors.back()).size());
}

void RouteSubprogramFromScratch(benchmark::State& state) {
    const Subprogram subprogram = benchSubprogram(state);
    for (auto _ : state)
        routeFromScratch(subprogram);
    Subprogram::Routed routed;
    subprogram.load(routed);
    subprogram.countQuality(routed, state);
}
BENCHMARK(RouteSubprogramFromScratch)
    ->ArgNames({"blocks", "nets"})
    ->Args({100, 125})
    ->Args({200, 250})
    ->Unit(benchmark::kMillisecond);

void DragBlockOneGridStep(benchmark::State& state) {
    const Subprogram subprogram = benchSubprogram(state);
    const std::size_t dragged = subprogram.busiestBlock();
    Subprogram::Routed routed;
    subprogram.load(routed);
    bool away = false;
    double seconds = 0;
    for (auto _ : state) {
        // One grid step to the right, then back: every iteration is one step.
        away = !away;
        seconds += bench::secondsOf([&] {
            subprogram.move(routed, dragged, away ? Point{editorGrid, 0} : Point{0, 0});
            benchmark::DoNotOptimize(routed.router.processTransaction());
        });
    }
    state.counters["bends"] = Subprogram::bends(routed);
    // A step against routing the whole subprogram anew, the quickest of three
    // times: what a router that kept nothing of the last routes would spend.
    double scratch = bench::secondsOf([&] { routeFromScratch(subprogram); });
    for (int again = 0; again < 2; ++again)
        scratch = std::min(scratch, bench::secondsOf([&] { routeFromScratch(subprogram); }));
    state.counters["drag/scratch"] = seconds / static_cast<double>(state.iterations()) / scratch;
}
BENCHMARK(DragBlockOneGridStep)
    ->ArgNames({"blocks", "nets"})
    ->Args({100, 125})
    ->Args({200, 250})
    ->Unit(benchmark::kMillisecond);

} // namespace
