#pragma once

#include "orvogen/sdf/SDFGraphTypes.h"
#include "orvogen/sdf/SDFValidScheduler.h"
#include "util/graph/filter/FilterPredicate.h"

#include <cstdint>
#include <ranges>
#include <span>
#include <vector>

namespace orvogen::sdf::scheduling {

// Positions in a view, in 32 bits to keep the arrays small.
using Position = std::uint32_t;

// Positions by the address of what they stand for (a vertex descriptor):
// open addressing in one array, since a map that allocates per
// entry spreads the lookups of a large graph over memory.
class AddressTable {
public:
    explicit AddressTable(std::size_t entries);
    // Enters an address not entered before.
    void enter(const void* address, Position position);
    // The position of an address entered before.
    Position at(const void* address) const;

private:
    std::size_t slot(const void* address) const;

    struct Entry {
        const void* address;
        Position position;
    };
    std::vector<Entry> m_entries;
    int m_shift;
};

// A view laid out in arrays, so that a scheduler looks vertices and edges up
// by position: vertices in the view's order, each vertex's out- and in-edges
// in the order of its lists. Edges are numbered by their source, so that a
// vertex's out-edges lie together.
class ViewArrays {
public:
    // The edge's bundle copied: the schedulers read it often, and the
    // graph's lists spread it over memory.
    struct Edge {
        Position source;
        Position target;
        std::uint32_t delay;
        std::uint32_t consumption;
        std::uint32_t production;
    };

    explicit ViewArrays(const util::graph::filter::GraphView& view);

    Position size() const { return static_cast<Position>(m_vertices.size()); }
    const SDFvertexBundle& vertex(Position position) const { return *m_vertices[position]; }
    // Throws std::out_of_range for a vertex outside the view.
    Position position(const SDFvertexBundle& vertex) const;
    const std::vector<Edge>& edges() const { return m_edges; }
    std::ranges::iota_view<Position, Position> outEdges(Position position) const {
        return {m_outStart[position], m_outStart[position + 1]};
    }
    std::span<const Position> inEdges(Position position) const {
        return {m_in.data() + m_inStart[position], m_in.data() + m_inStart[position + 1]};
    }

    // The positions of each weakly connected component, in view order;
    // components are numbered by their first vertex.
    std::vector<std::vector<Position>> weakComponents() const;

private:
    std::vector<const SDFvertexBundle*> m_vertices;
    std::vector<Edge> m_edges;
    std::vector<Position> m_outStart;
    std::vector<Position> m_in;
    std::vector<Position> m_inStart;
};

// What SDFValidScheduler::repetitionVector and propagateRate do, by position;
// the propagation appends each position it gives a rate to `reached`.
std::vector<SDFRate> repetitionRates(const ViewArrays& view);
void propagateRates(const ViewArrays& view, std::vector<SDFRate>& rates, Position start, const SDFRate& rate,
                    std::vector<Position>& reached);

} // namespace orvogen::sdf::scheduling
