#include "SDFSchedulerViewArrays.h"

#include <algorithm>
#include <bit>
#include <limits>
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

std::pair<Position, bool> AddressTable::emplace(const void* address, Position position) {
    std::size_t index = slot(address);
    for (; m_entries[index].address; index = (index + 1) & (m_entries.size() - 1))
        if (m_entries[index].address == address)
            return {m_entries[index].position, false};
    m_entries[index] = Entry{address, position};
    return {position, true};
}

// One walk over the vertices' lists; an edge is numbered when it is first
// seen, from either end. The view holds an edge only with both its ends, so
// every edge is seen from its source's out-edges and from its target's
// in-edges, and each sighting tells one end: no vertex is looked up.
ViewArrays::ViewArrays(const util::graph::filter::GraphView& view) {
    // The underlying graph's sizes bound the view's.
    const std::size_t vertices = boost::num_vertices(view);
    const std::size_t edges = boost::num_edges(view);
    m_vertices.reserve(vertices);
    m_edges.reserve(edges);
    m_out.reserve(edges);
    m_in.reserve(edges);
    m_outStart.reserve(vertices + 1);
    m_inStart.reserve(vertices + 1);
    AddressTable numbers(edges);
    const auto number = [&](SDFEdge edge) {
        const SDFedgeBundle& bundle = view[edge];
        const auto [found, added] = numbers.emplace(&bundle, static_cast<Position>(m_edges.size()));
        if (added)
            m_edges.push_back(Edge{0, 0, bundle.delay, bundle.consumption, bundle.production});
        return found;
    };
    m_outStart.push_back(0);
    m_inStart.push_back(0);
    for (const SDFVertex vertex : boost::make_iterator_range(boost::vertices(view))) {
        const auto position = static_cast<Position>(m_vertices.size());
        m_vertices.push_back(&view[vertex]);
        for (const SDFEdge edge : boost::make_iterator_range(boost::out_edges(vertex, view))) {
            const Position index = number(edge);
            m_edges[index].source = position;
            m_out.push_back(index);
        }
        m_outStart.push_back(static_cast<Position>(m_out.size()));
        for (const SDFEdge edge : boost::make_iterator_range(boost::in_edges(vertex, view))) {
            const Position index = number(edge);
            m_edges[index].target = position;
            m_in.push_back(index);
        }
        m_inStart.push_back(static_cast<Position>(m_in.size()));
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
