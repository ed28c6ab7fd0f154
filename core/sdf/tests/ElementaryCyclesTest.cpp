#include "orvogen/sdf/ElementaryCycles.h"

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/hawick_circuits.hpp>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using orvogen::sdf::CycleList;
using orvogen::sdf::SDFAdjacencyList;
using orvogen::sdf::SDFVertex;

using Edges = std::vector<std::pair<unsigned, unsigned>>;
// Cycles as vertex numbers, starting at the smallest.
using Cycles = std::set<std::vector<unsigned>>;

// A dataflow graph of `count` vertices whose indices are their numbers plus
// an offset, so that only the order of the indices counts.
SDFAdjacencyList dataflowGraph(unsigned count, const Edges& edges, std::vector<SDFVertex>& vertices) {
    SDFAdjacencyList graph;
    for (unsigned i = 0; i < count; ++i) {
        vertices.push_back(boost::add_vertex(graph));
        graph[vertices.back()].index = 1000 + 3 * i;
    }
    for (const auto& [from, to] : edges)
        boost::add_edge(vertices[from], vertices[to], graph);
    return graph;
}

Cycles ourCycles(unsigned count, const Edges& edges) {
    std::vector<SDFVertex> vertices;
    const SDFAdjacencyList graph = dataflowGraph(count, edges, vertices);
    CycleList cycles;
    const std::size_t found = orvogen::sdf::findElementaryCycles(graph, cycles);
    EXPECT_EQ(found, cycles.size());
    Cycles numbered;
    for (const auto& cycle : cycles) {
        std::vector<unsigned> numbers;
        for (const SDFVertex vertex : cycle)
            numbers.push_back((graph[vertex].index - 1000) / 3);
        numbered.insert(numbers);
    }
    return numbered;
}

// Boost's implementation of Hawick and James's search, which may report a
// cycle once per combination of parallel edges.
struct Collector {
    template <class Path, class Graph> void cycle(const Path& path, const Graph&) {
        std::vector<unsigned> numbers(path.begin(), path.end());
        std::rotate(numbers.begin(), std::min_element(numbers.begin(), numbers.end()), numbers.end());
        cycles->insert(numbers);
    }
    Cycles* cycles;
};

Cycles referenceCycles(unsigned count, const Edges& edges) {
    boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS> graph(count);
    for (const auto& [from, to] : edges)
        boost::add_edge(from, to, graph);
    Cycles cycles;
    boost::hawick_circuits(graph, Collector{&cycles});
    return cycles;
}

TEST(ElementaryCyclesTest, SmallGraphsGiveTheirCyclesFromTheSmallestVertex) {
    EXPECT_TRUE(ourCycles(0, {}).empty());
    EXPECT_TRUE(ourCycles(3, {{0, 1}, {1, 2}, {0, 2}}).empty());
    EXPECT_EQ(ourCycles(1, {{0, 0}, {0, 0}}), (Cycles{{0}}));
    EXPECT_EQ(ourCycles(3, {{2, 0}, {0, 1}, {1, 2}, {1, 2}}), (Cycles{{0, 1, 2}}));
    EXPECT_EQ(ourCycles(3, {{0, 1}, {1, 0}, {1, 2}, {2, 1}, {2, 0}, {0, 2}}),
              (Cycles{{0, 1}, {1, 2}, {0, 2}, {0, 1, 2}, {0, 2, 1}}));
}

// Random digraphs with self-loops and parallel edges, sparse and dense.
TEST(ElementaryCyclesTest, AgreesWithHawickCircuitsOnRandomGraphs) {
    std::mt19937 random(20240611);
    for (int round = 0; round < 300; ++round) {
        const unsigned count = 1 + random() % 9;
        const unsigned edgeCount = random() % (count * 3 + 1);
        Edges edges;
        for (unsigned i = 0; i < edgeCount; ++i)
            edges.emplace_back(random() % count, random() % count);
        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_EQ(ourCycles(count, edges), referenceCycles(count, edges));
    }
}

// The search keeps no recursion: a long chain closed into one loop is found
// without exhausting the stack.
TEST(ElementaryCyclesTest, ALongLoopIsFoundWithoutRecursion) {
    const unsigned count = 200000;
    Edges edges;
    for (unsigned i = 0; i + 1 < count; ++i)
        edges.emplace_back(i, i + 1);
    edges.emplace_back(count - 1, 0);
    const Cycles cycles = ourCycles(count, edges);
    ASSERT_EQ(cycles.size(), 1u);
    EXPECT_EQ(cycles.begin()->size(), count);
}

} // namespace
