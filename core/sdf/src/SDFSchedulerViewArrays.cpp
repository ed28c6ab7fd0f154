#include "SDFSchedulerViewArrays.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace orvogen::sdf::scheduling {

AddressTable::AddressTable(std::size_t entries)
    : m_entries(std::bit_ceil(entries + entries / 2 + 1), Entry{nullptr, 0}),
      m_shift(std::numeric_limits<std::uint64_t>::digits - std::countr_zero(m_entries.size())) {}

// Fibonacci hashing: the high bits of the address times 2^64 / phi.
std::size_t AddressTable::slot(const void* address) const {
    return m_shift == std::numeric_limits<std::uint64_t>::digits
               ? 0
               : static_cast<std::size_t>(
                     (reinterpret_cast<std::uintptr_t>(address) * 0x9E3779B97F4A7C15ull) >> m_shift);
}

void AddressTable::enter(const void* address, Position position) {
    std::size_t index = slot(address);
    while (m_entries[index].address)
        index = (index + 1) & (m_entries.size() - 1);
    m_entries[index] = Entry{address, position};
}

Position AddressTable::at(const void* address) const {
    std::size_t index = slot(address);
    while (m_entries[index].address != address)
        index = (index + 1) & (m_entries.size() - 1);
    return m_entries[index].position;
}

// One walk over the vertex list and one over the edge list, each a chain of
// nodes in memory; a vertex's own edge lists are not walked. The graph's
// lists keep the order of insertion (SDFAdjacencyList), so the edges of one
// vertex come in the edge list in the order of that vertex's out- and
// in-edge lists, and a stable sort of the edges by their ends keeps it.
ViewArrays::ViewArrays(const util::graph::filter::GraphView& view) {
    // The underlying graph's sizes bound the view's.
    const std::size_t vertices = boost::num_vertices(view);
    const std::size_t edges = boost::num_edges(view);
    m_vertices.reserve(vertices);
    AddressTable positions(vertices);
    for (const SDFVertex vertex : boost::make_iterator_range(boost::vertices(view))) {
        positions.enter(vertex, static_cast<Position>(m_vertices.size()));
        m_vertices.push_back(&view[vertex]);
    }
    std::vector<Edge> listed;
    listed.reserve(edges);
    // Each vertex's numbers of out- and in-edges, one place on, summed into
    // where its edges start.
    m_outStart.assign(m_vertices.size() + 1, 0);
    m_inStart.assign(m_vertices.size() + 1, 0);
    for (const SDFEdge edge : boost::make_iterator_range(boost::edges(view))) {
        const SDFedgeBundle& bundle = view[edge];
        const Position source = positions.at(boost::source(edge, view));
        const Position target = positions.at(boost::target(edge, view));
        listed.push_back(Edge{source, target, bundle.delay, bundle.consumption, bundle.production});
        ++m_outStart[source + 1];
        ++m_inStart[target + 1];
    }
    std::partial_sum(m_outStart.begin(), m_outStart.end(), m_outStart.begin());
    std::partial_sum(m_inStart.begin(), m_inStart.end(), m_inStart.begin());
    m_edges.resize(listed.size());
    m_in.resize(listed.size());
    std::vector<Position> nextOut(m_outStart.begin(), m_outStart.end() - 1);
    std::vector<Position> nextIn(m_inStart.begin(), m_inStart.end() - 1);
    for (const Edge& edge : listed) {
        const Position number = nextOut[edge.source]++;
        m_edges[number] = edge;
        m_in[nextIn[edge.target]++] = number;
    }
}

// A linear search: only the propagation from one given vertex asks, and it
// walks the whole view anyway.
Position ViewArrays::position(const SDFvertexBundle& vertex) const {
    const auto found = std::find(m_vertices.begin(), m_vertices.end(), &vertex);
    if (found == m_vertices.end())
        throw std::out_of_range("vertex outside the view");
    return static_cast<Position>(found - m_vertices.begin());
}

std::vector<std::vector<Position>> ViewArrays::weakComponents() const {
    constexpr Position unvisited = std::numeric_limits<Position>::max();
    std::vector<Position> component(size(), unvisited);
    Position count = 0;
    std::vector<Position> pending;
    for (Position first = 0; first < size(); ++first) {
        if (component[first] != unvisited)
            continue;
        component[first] = count;
        pending.push_back(first);
        while (!pending.empty()) {
            const Position position = pending.back();
            pending.pop_back();
            const auto reach = [&](Position neighbour) {
                if (component[neighbour] == unvisited) {
                    component[neighbour] = count;
                    pending.push_back(neighbour);
                }
            };
            for (const Position edge : outEdges(position))
                reach(m_edges[edge].target);
            for (const Position edge : inEdges(position))
                reach(m_edges[edge].source);
        }
        ++count;
    }
    std::vector<std::vector<Position>> members(count);
    for (Position position = 0; position < size(); ++position)
        members[component[position]].push_back(position);
    return members;
}

} // namespace orvogen::sdf::scheduling
