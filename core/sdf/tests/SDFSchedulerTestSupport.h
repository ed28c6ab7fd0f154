#pragma once

// Dataflow graphs built directly on the adjacency list, and checks of
// schedules that know nothing of the schedulers: the balance equations solved
// by Gaussian elimination over exact fractions, and a token-by-token run of a
// schedule tree.

#include "ActorTestSupport.h"
#include "orvogen/sdf/SDFGraphTypes.h"
#include "orvogen/sdf/SDFScheduleNode.h"

#include <algorithm>
#include <boost/rational.hpp>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace sched_testing {

using orvogen::sdf::Actor;
using orvogen::sdf::SDFAdjacencyList;
using orvogen::sdf::SDFScheduleNode;
using orvogen::sdf::SDFVertex;

struct EdgeSpec {
    std::size_t source;
    std::size_t target;
    std::uint32_t production;
    std::uint32_t consumption;
    std::uint32_t delay;
};

// Vertex i carries index 100 + 3·i, so that positions and indices differ, and
// the actor given for it; edges get fresh identifiers as the graph gives them.
class RateGraph {
public:
    explicit RateGraph(const std::vector<std::shared_ptr<Actor>>& actors) {
        for (std::size_t i = 0; i < actors.size(); ++i) {
            const SDFVertex vertex = boost::add_vertex(m_graph);
            m_graph[vertex].index = index(i);
            m_graph[vertex].actor = actors[i];
            m_vertices.push_back(vertex);
        }
    }

    RateGraph& edge(std::size_t source, std::size_t target, std::uint32_t production,
                    std::uint32_t consumption, std::uint32_t delay = 0) {
        orvogen::sdf::SDFedgeBundle bundle;
        bundle.production = production;
        bundle.consumption = consumption;
        bundle.delay = delay;
        bundle.id = util::UniqueId<orvogen::SDFedge>();
        boost::add_edge(m_vertices[source], m_vertices[target], bundle, m_graph);
        m_edges.push_back({source, target, production, consumption, delay});
        return *this;
    }

    // Removes every edge from `source` to `target`.
    RateGraph& removeEdges(std::size_t source, std::size_t target) {
        boost::remove_edge(m_vertices[source], m_vertices[target], m_graph);
        std::erase_if(m_edges,
                      [&](const EdgeSpec& edge) { return edge.source == source && edge.target == target; });
        return *this;
    }

    static std::uint32_t index(std::size_t position) {
        return static_cast<std::uint32_t>(100 + 3 * position);
    }
    std::size_t size() const { return m_vertices.size(); }
    const SDFAdjacencyList& graph() const { return m_graph; }
    SDFVertex vertex(std::size_t position) const { return m_vertices[position]; }
    const std::vector<EdgeSpec>& edges() const { return m_edges; }

private:
    SDFAdjacencyList m_graph;
    std::vector<SDFVertex> m_vertices;
    std::vector<EdgeSpec> m_edges;
};

// Vertices without actors, for what needs no leaf to be told apart.
inline RateGraph withoutActors(std::size_t count) {
    return RateGraph(std::vector<std::shared_ptr<Actor>>(count));
}

// The smallest positive integer solution per weakly connected component of
// topology · q = 0, by Gaussian elimination of the topology matrix over
// exact fractions; none when only q = 0 solves some component.
inline std::optional<std::vector<std::uint64_t>> balancedCounts(std::size_t vertices,
                                                                const std::vector<EdgeSpec>& edges) {
    using Fraction = boost::rational<long long>;
    std::vector<std::vector<Fraction>> rows;
    for (const EdgeSpec& edge : edges) {
        std::vector<Fraction> row(vertices, Fraction(0));
        row[edge.source] += Fraction(edge.production);
        row[edge.target] -= Fraction(edge.consumption);
        rows.push_back(row);
    }
    std::vector<std::size_t> pivotColumns;
    std::size_t rank = 0;
    for (std::size_t column = 0; column < vertices && rank < rows.size(); ++column) {
        std::size_t pivot = rank;
        while (pivot < rows.size() && rows[pivot][column].numerator() == 0)
            ++pivot;
        if (pivot == rows.size())
            continue;
        std::swap(rows[pivot], rows[rank]);
        const Fraction lead = rows[rank][column];
        for (Fraction& entry : rows[rank])
            entry /= lead;
        for (std::size_t other = 0; other < rows.size(); ++other)
            if (other != rank && rows[other][column].numerator() != 0) {
                const Fraction factor = rows[other][column];
                for (std::size_t c = 0; c < vertices; ++c)
                    rows[other][c] -= factor * rows[rank][c];
            }
        pivotColumns.push_back(column);
        ++rank;
    }

    // One basis vector of the null space per free column; it lives on the
    // free column's component.
    std::vector<std::uint64_t> counts(vertices, 0);
    for (std::size_t free = 0; free < vertices; ++free) {
        if (std::find(pivotColumns.begin(), pivotColumns.end(), free) != pivotColumns.end())
            continue;
        std::vector<Fraction> solution(vertices, Fraction(0));
        solution[free] = 1;
        for (std::size_t row = 0; row < rank; ++row)
            solution[pivotColumns[row]] = -rows[row][free];
        long long denominators = 1;
        for (const Fraction& value : solution)
            denominators = std::lcm(denominators, value.denominator());
        long long divisor = 0;
        for (const Fraction& value : solution)
            divisor = std::gcd(divisor, (value * denominators).numerator());
        for (std::size_t v = 0; v < vertices; ++v) {
            if (solution[v].numerator() == 0)
                continue;
            if (solution[v].numerator() < 0 || counts[v] != 0)
                return std::nullopt;
            counts[v] = static_cast<std::uint64_t>((solution[v] * denominators).numerator() / divisor);
        }
    }
    if (std::find(counts.begin(), counts.end(), 0u) != counts.end())
        return std::nullopt;
    return counts;
}

// Whether firing any actor that has the tokens, one firing at a time and
// never beyond its count, completes the period.
inline bool live(std::size_t vertices, const std::vector<EdgeSpec>& edges,
                 const std::vector<std::uint64_t>& counts) {
    std::vector<std::uint64_t> tokens;
    for (const EdgeSpec& edge : edges)
        tokens.push_back(edge.delay);
    std::vector<std::uint64_t> fired(vertices, 0);
    for (bool progress = true; progress;) {
        progress = false;
        for (std::size_t v = 0; v < vertices; ++v) {
            bool ready = fired[v] < counts[v];
            for (std::size_t e = 0; e < edges.size() && ready; ++e)
                ready = edges[e].target != v || tokens[e] >= edges[e].consumption;
            if (!ready)
                continue;
            for (std::size_t e = 0; e < edges.size(); ++e) {
                if (edges[e].target == v)
                    tokens[e] -= edges[e].consumption;
                if (edges[e].source == v)
                    tokens[e] += edges[e].production;
            }
            ++fired[v];
            progress = true;
        }
    }
    return fired == counts;
}

// Runs a schedule tree firing by firing on the token counts of the edges.
class TokenRun {
public:
    TokenRun(const std::vector<std::shared_ptr<Actor>>& actors, const std::vector<EdgeSpec>& edges)
        : m_edges(edges), m_fired(actors.size(), 0) {
        for (std::size_t i = 0; i < actors.size(); ++i)
            m_position[actors[i].get()] = i;
        for (const EdgeSpec& edge : edges)
            m_tokens.push_back(edge.delay);
    }

    // Fails at the first firing without enough tokens.
    ::testing::AssertionResult run(const SDFScheduleNode& node) {
        for (std::uint64_t repetition = 0; repetition < node.getCount(); ++repetition) {
            if (node.getActor()) {
                if (auto result = fire(node.getActor().get()); !result)
                    return result;
                continue;
            }
            for (const auto& child : node.getChildren())
                if (auto result = run(*child); !result)
                    return result;
        }
        return ::testing::AssertionSuccess();
    }

    // Every actor fired its count and every edge holds its delay again.
    ::testing::AssertionResult completesPeriod(const std::vector<std::uint64_t>& counts) const {
        if (m_fired != counts)
            return ::testing::AssertionFailure() << "firings differ from the repetition counts";
        for (std::size_t e = 0; e < m_edges.size(); ++e)
            if (m_tokens[e] != m_edges[e].delay)
                return ::testing::AssertionFailure()
                       << "edge " << e << " ends with " << m_tokens[e] << " tokens";
        return ::testing::AssertionSuccess();
    }

private:
    ::testing::AssertionResult fire(const Actor* actor) {
        const std::size_t v = m_position.at(actor);
        for (std::size_t e = 0; e < m_edges.size(); ++e)
            if (m_edges[e].target == v && m_tokens[e] < m_edges[e].consumption)
                return ::testing::AssertionFailure()
                       << "actor " << v << " fires without tokens on edge " << e;
        for (std::size_t e = 0; e < m_edges.size(); ++e) {
            if (m_edges[e].target == v)
                m_tokens[e] -= m_edges[e].consumption;
            if (m_edges[e].source == v)
                m_tokens[e] += m_edges[e].production;
        }
        ++m_fired[v];
        return ::testing::AssertionSuccess();
    }

    std::vector<EdgeSpec> m_edges;
    std::map<const Actor*, std::size_t> m_position;
    std::vector<std::uint64_t> m_tokens;
    std::vector<std::uint64_t> m_fired;
};

// A random consistent graph: random repetition counts of 1 to 6, per edge the
// smallest rate pair that balances its ends, scaled by 1 or 2. A random
// spanning forest plus further edges; an edge that runs backwards in vertex
// order (or is a self-loop) gets the delay of a whole period, unless
// `randomDelays`, when every edge gets 0 to 3 tokens.
inline std::vector<EdgeSpec> randomConsistentEdges(std::mt19937& random, std::size_t vertices,
                                                   std::size_t extraEdges, bool randomDelays) {
    std::uniform_int_distribution<std::uint64_t> count(1, 6);
    std::vector<std::uint64_t> q(vertices);
    for (std::uint64_t& value : q)
        value = count(random);
    std::vector<EdgeSpec> edges;
    const auto add = [&](std::size_t source, std::size_t target) {
        const std::uint64_t divisor = std::gcd(q[source], q[target]);
        const auto scale = static_cast<std::uint32_t>(std::uniform_int_distribution<int>(1, 2)(random));
        const auto production = static_cast<std::uint32_t>(q[target] / divisor) * scale;
        const auto consumption = static_cast<std::uint32_t>(q[source] / divisor) * scale;
        std::uint32_t delay = source >= target ? static_cast<std::uint32_t>(production * q[source]) : 0;
        if (randomDelays)
            delay = static_cast<std::uint32_t>(std::uniform_int_distribution<int>(0, 3)(random));
        edges.push_back({source, target, production, consumption, delay});
    };
    std::uniform_int_distribution<std::size_t> any(0, vertices - 1);
    for (std::size_t v = 1; v < vertices; ++v)
        if (std::uniform_int_distribution<int>(0, 5)(random) != 0) {
            const std::size_t other = std::uniform_int_distribution<std::size_t>(0, v - 1)(random);
            if (random() % 2 == 0)
                add(other, v);
            else
                add(v, other);
        }
    for (std::size_t e = 0; e < extraEdges; ++e)
        add(any(random), any(random));
    return edges;
}

// Actors for the positions of a graph, with one variant and distinct names.
class SchedulerFixture : public actor_testing::ActorFixture {
protected:
    std::vector<std::shared_ptr<Actor>> actors(std::size_t count) {
        if (!m_variant)
            m_variant = variantOf(gainType, "gain");
        while (m_actors.size() < count)
            m_actors.push_back(make(m_variant, util::XmlString("a" + std::to_string(m_actors.size()))));
        return {m_actors.begin(), m_actors.begin() + static_cast<std::ptrdiff_t>(count)};
    }

    RateGraph rateGraph(std::size_t count) { return RateGraph(actors(count)); }

    // The leaves of a flat schedule as (position, count).
    std::vector<std::pair<std::size_t, std::uint64_t>> runs(const SDFScheduleNode& root) {
        std::vector<std::pair<std::size_t, std::uint64_t>> result;
        for (const auto& leaf : root.getChildren()) {
            const auto actor = std::find(m_actors.begin(), m_actors.end(), leaf->getActor());
            result.emplace_back(static_cast<std::size_t>(actor - m_actors.begin()), leaf->getCount());
        }
        return result;
    }

private:
    std::shared_ptr<orvogen::sdf::ActorVariantDescriptor> m_variant;
    std::vector<std::shared_ptr<Actor>> m_actors;
};

} // namespace sched_testing
