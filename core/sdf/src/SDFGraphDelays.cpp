/*
 * Answers two questions about delay tokens in the graph by looking at its loops. One query lists
 * the elementary cycles and adds up the delays along those that pass through both actors. The
 * other searches from the target of each delayed edge back to its source, since an edge lies on a
 * loop exactly when that path exists.
 */
#include "orvogen/sdf/ElementaryCycles.h"
#include "orvogen/sdf/SDFGraph.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <limits>
#include <unordered_set>

namespace orvogen::sdf {

namespace {

// The fewest tokens on the step from `from` to `to`: of parallel edges the
// one with the smallest delay decides whether the step can run without one.
std::uint64_t stepDelay(const SDFAdjacencyList& graph, SDFVertex from, SDFVertex to) {
    std::uint64_t fewest = std::numeric_limits<std::uint64_t>::max();
    for (const SDFEdge edge : boost::make_iterator_range(boost::out_edges(from, graph)))
        if (boost::target(edge, graph) == to)
            fewest = std::min<std::uint64_t>(fewest, graph[edge].delay);
    // Still the maximum if no edge joins the two vertices, so callers must pass neighbours on a
    // cycle.
    return fewest;
}

std::uint64_t cycleDelay(const SDFAdjacencyList& graph, const Cycle& cycle) {
    std::uint64_t sum = 0;
    // The modulo closes the loop: with three vertices, i = 2 pairs the last with cycle[0].
    for (std::size_t i = 0; i < cycle.size(); ++i)
        sum += stepDelay(graph, cycle[i], cycle[(i + 1) % cycle.size()]);
    return sum;
}

bool reaches(const SDFAdjacencyList& graph, SDFVertex from, SDFVertex to) {
    std::deque<SDFVertex> queue{from};
    std::unordered_set<SDFVertex> visited;
    while (!queue.empty()) {
        const SDFVertex vertex = queue.front();
        queue.pop_front();
        // Tested before any edge is followed, so a vertex reaches itself and unneededDelay does
        // not report self-loops.
        if (vertex == to)
            return true;
        // Without this mark the search would circle forever in a loop that misses `to`.
        visited.insert(vertex);
        for (const SDFEdge edge : boost::make_iterator_range(boost::out_edges(vertex, graph))) {
            const SDFVertex next = boost::target(edge, graph);
            if (!visited.contains(next))
                queue.push_back(next);
        }
    }
    return false;
}

} // namespace

unsigned SDFGraph::determineDelay(const std::shared_ptr<Actor>& src, const std::shared_ptr<Actor>& dst,
                                  const std::shared_ptr<Connector>&,
                                  const std::shared_ptr<Connector>&) const {
    const Vertex u = getVertex(src);
    const Vertex v = getVertex(dst);
    if (u == v)
        return 1;
    CycleList cycles;
    findElementaryCycles(m_graph, cycles);
    const bool delayFreeLoop = std::any_of(cycles.begin(), cycles.end(), [this, u, v](const Cycle& cycle) {
        return std::find(cycle.begin(), cycle.end(), u) != cycle.end() &&
               std::find(cycle.begin(), cycle.end(), v) != cycle.end() && cycleDelay(m_graph, cycle) == 0;
    });
    return delayFreeLoop ? 1 : 0;
}

// Appends to `result` without clearing it.
void SDFGraph::unneededDelay(std::vector<Edge>& result) const {
    for (const Edge edge : boost::make_iterator_range(boost::edges(m_graph)))
        if (m_graph[edge].delay != 0 &&
            !reaches(m_graph, boost::target(edge, m_graph), boost::source(edge, m_graph)))
            result.push_back(edge);
}

} // namespace orvogen::sdf
