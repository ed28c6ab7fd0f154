#pragma once

#include "orvogen/sdf/SDFGraphTypes.h"

#include <boost/graph/filtered_graph.hpp>

#include <cstdint>
#include <map>
#include <set>

namespace util::graph::filter {

using Graph = orvogen::sdf::SDFAdjacencyList;
using Vertex = orvogen::sdf::SDFVertex;
using Edge = orvogen::sdf::SDFEdge;

// Chooses the part of a dataflow graph that an analysis looks at. An edge
// passes when both its ends pass; predicates point to what they filter by and
// own none of it.
class FilterPredicate {
public:
    explicit FilterPredicate(const Graph* graph) : m_graph(graph) {}
    virtual ~FilterPredicate() = default;

    virtual bool operator()(Vertex vertex) const = 0;
    virtual bool operator()(Edge edge) const
    {
        return m_graph == nullptr
            || ((*this)(boost::source(edge, *m_graph)) && (*this)(boost::target(edge, *m_graph)));
    }

protected:
    std::uint32_t indexOf(Vertex vertex) const { return (*m_graph)[vertex].index; }

    const Graph* m_graph;
};

// Vertices whose index is at least the bound.
class VertexLowerBoundPredicate : public FilterPredicate {
public:
    VertexLowerBoundPredicate(const Graph* graph, std::uint32_t bound) : FilterPredicate(graph), m_bound(bound) {}
    using FilterPredicate::operator();
    bool operator()(Vertex vertex) const override { return indexOf(vertex) >= m_bound; }

private:
    std::uint32_t m_bound;
};

// Vertices whose index is in the set.
class VertexSubsetPredicate : public FilterPredicate {
public:
    VertexSubsetPredicate(const Graph* graph, const std::set<std::uint32_t>* indices)
        : FilterPredicate(graph), m_indices(indices)
    {
    }
    using FilterPredicate::operator();
    bool operator()(Vertex vertex) const override { return m_indices->contains(indexOf(vertex)); }

private:
    const std::set<std::uint32_t>* m_indices;
};

// Vertices whose entry in the map (by vertex index) equals the wanted value;
// the map holds an entry for every vertex of the graph.
class VertexPropertyMapPredicate : public FilterPredicate {
public:
    VertexPropertyMapPredicate(const Graph* graph, const std::map<std::uint32_t, unsigned>* values,
                               unsigned wanted)
        : FilterPredicate(graph), m_values(values), m_wanted(wanted)
    {
    }
    using FilterPredicate::operator();
    bool operator()(Vertex vertex) const override { return m_values->at(indexOf(vertex)) == m_wanted; }

private:
    const std::map<std::uint32_t, unsigned>* m_values;
    unsigned m_wanted;
};

// The whole graph; made without a graph.
class WholeGraphFilterPredicate : public FilterPredicate {
public:
    explicit WholeGraphFilterPredicate(const Graph* graph = nullptr) : FilterPredicate(graph) {}
    bool operator()(Vertex) const override { return true; }
    bool operator()(Edge) const override { return true; }
};

// Boost's filtered graph copies its predicates by value; this handle lets a
// view use any predicate of the family, which must outlive the view.
class PredicateRef {
public:
    PredicateRef() = default;
    explicit PredicateRef(const FilterPredicate& predicate) : m_predicate(&predicate) {}
    bool operator()(Vertex vertex) const { return (*m_predicate)(vertex); }
    bool operator()(Edge edge) const { return (*m_predicate)(edge); }

private:
    const FilterPredicate* m_predicate = nullptr;
};

// A view shows an edge when the edge predicate accepts it and the vertex
// predicate accepts both its ends; it keeps the order of the graph's lists.
using GraphView = boost::filtered_graph<Graph, PredicateRef, PredicateRef>;

inline GraphView makeView(const Graph& graph, const FilterPredicate& edges, const FilterPredicate& vertices)
{
    return GraphView(graph, PredicateRef(edges), PredicateRef(vertices));
}

} // namespace util::graph::filter
