// The schedules of large and random graphs, recorded as digests of their
// trees: a change of how the schedulers store and walk a graph must leave
// every schedule exactly as it was (same leaves, same counts, same order,
// same nesting), so the digests were taken once and are kept here.
#include "orvogen/sdf/SDFScheduleLoops.h"
#include "orvogen/sdf/SDFValidScheduler.h"

#include "SDFSchedulerTestSupport.h"
#include "orvogen/sdf/SDFSchedulerExceptions.h"

#include <gtest/gtest.h>
#include <numeric>
#include <unordered_map>

namespace {

using namespace sched_testing;
using orvogen::sdf::SDFScheduleLoops;
using orvogen::sdf::SDFValidScheduler;

// FNV-1a over the tree, depth first: per node its actor's position (or none),
// its count, whether its parent program is the expected one, and its number
// of children.
class Digest {
public:
    explicit Digest(const std::unordered_map<const Actor*, std::uint64_t>& positions,
                    const orvogen::model::Program* program)
        : m_positions(positions), m_program(program) {}

    std::uint64_t of(const SDFScheduleNode& node) {
        const std::shared_ptr<Actor> actor = node.getActor();
        add(actor ? m_positions.at(actor.get()) : ~std::uint64_t{0});
        add(node.getCount());
        add(actor ? node.getProgramRef() == actor : node.getParentProgram() == m_program);
        add(node.getChildren().size());
        for (const auto& child : node.getChildren())
            of(*child);
        return m_hash;
    }

    void add(std::uint64_t value) {
        for (int byte = 0; byte < 8; ++byte)
            m_hash = (m_hash ^ ((value >> (8 * byte)) & 0xFF)) * 0x100000001B3ull;
    }

private:
    const std::unordered_map<const Actor*, std::uint64_t>& m_positions;
    const orvogen::model::Program* m_program;
    std::uint64_t m_hash = 0xCBF29CE484222325ull;
};

class SDFScheduleStabilityTest : public SchedulerFixture {
protected:
    // Both schedulers' digests of the graph, in one; a refused graph adds
    // a mark of its own.
    std::uint64_t digest(std::size_t size, const std::vector<EdgeSpec>& edges) {
        RateGraph rated = rateGraph(size);
        for (const EdgeSpec& edge : edges)
            rated.edge(edge.source, edge.target, edge.production, edge.consumption, edge.delay);
        std::unordered_map<const Actor*, std::uint64_t> positions;
        for (const auto& actor : actors(size))
            positions.emplace(actor.get(), positions.size());
        Digest digest(positions, &m_program);
        const util::graph::filter::WholeGraphFilterPredicate whole;
        try {
            digest.of(*SDFValidScheduler::validSchedule(
                &m_program, util::graph::filter::makeView(rated.graph(), whole, whole)));
        } catch (const orvogen::SDFInconsistentGraph&) {
            digest.add(1);
        }
        try {
            const auto looped = SDFScheduleLoops::scheduleLoops(&m_program, rated.graph());
            looped->simplify();
            return digest.of(*looped);
        } catch (const orvogen::SDFInconsistentGraph&) {
            digest.add(2);
            return digest.of(*orvogen::sdf::SDFScheduleNode::create(&m_program, 0));
        }
    }

    orvogen::model::Program m_program;
};

// The benchmark's graph: repetition counts of 1 to 4, every vertex but the
// first fed by an earlier one, half as many further edges, those running
// backwards with the delay of a whole period; at most four inputs a vertex.
std::vector<EdgeSpec> benchmarkGraph(std::size_t vertices) {
    std::mt19937 random(static_cast<std::mt19937::result_type>(vertices));
    std::uniform_int_distribution<std::uint32_t> count(1, 4);
    std::vector<std::uint32_t> q(vertices);
    for (std::uint32_t& value : q)
        value = count(random);
    std::vector<int> inputs(vertices, 0);
    std::vector<EdgeSpec> edges;
    const auto connect = [&](std::size_t source, std::size_t target) {
        if (source == target || inputs[target] == 4)
            return;
        ++inputs[target];
        const std::uint32_t divisor = std::gcd(q[source], q[target]);
        const std::uint32_t production = q[target] / divisor;
        edges.push_back({source, target, production, q[source] / divisor,
                         source > target ? production * q[source] : 0});
    };
    for (std::size_t v = 1; v < vertices; ++v)
        connect(std::uniform_int_distribution<std::size_t>(0, v - 1)(random), v);
    std::uniform_int_distribution<std::size_t> any(0, vertices - 1);
    for (std::size_t extra = 0; extra < vertices / 2; ++extra)
        connect(any(random), any(random));
    return edges;
}

TEST_F(SDFScheduleStabilityTest, TheBenchmarksGraphsKeepTheirSchedules) {
    std::vector<EdgeSpec> chain;
    for (std::size_t v = 0; v + 1 < 3000; ++v)
        chain.push_back({v, v + 1, v % 2 == 0 ? 2u : 1u, v % 2 == 0 ? 1u : 2u, 0});
    EXPECT_EQ(digest(3000, chain), 1297137499909322533u);
    EXPECT_EQ(digest(3000, benchmarkGraph(3000)), 3091189146349074638u);
    EXPECT_EQ(digest(300, benchmarkGraph(300)), 4760405081150606853u);
}

TEST_F(SDFScheduleStabilityTest, RandomGraphsKeepTheirSchedules) {
    std::mt19937 random(2026);
    Digest all({}, nullptr);
    for (int round = 0; round < 200; ++round) {
        const std::size_t size = 1 + random() % 40;
        const std::vector<EdgeSpec> edges = randomConsistentEdges(random, size, random() % 12, round % 2 == 1);
        all.add(digest(size, edges));
    }
    EXPECT_EQ(all.of(*orvogen::sdf::SDFScheduleNode::create(nullptr, 0)), 2937087659215607158u);
}

} // namespace
