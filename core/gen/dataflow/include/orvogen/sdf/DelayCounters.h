#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace orvogen::gen::session {
class CodegenSession;
}
namespace orvogen::sdf {
class Connector;
class SDFGraph;
} // namespace orvogen::sdf

namespace orvogen::sdf::dataflow_code {

// The delay counters of a subprogram. Like the simulation, generated code
// hands the consumer of an edge that starts with tokens its input's own value
// for as many firings as the edge's delay; one array of the subprogram counts
// them down, an element per such edge in the graph's edge order.
class DelayCounters {
public:
    struct DelayedEdge {
        unsigned edge;
        unsigned delay;
    };

    DelayCounters(orvogen::gen::session::CodegenSession& session, const SDFGraph& graph);

    // The array: the prefix, "delays_" and the subprogram's identifier.
    const std::string& array() const { return m_array; }
    const std::vector<DelayedEdge>& edges() const { return m_edges; }
    // The element that counts down the delay of the input's edge; empty for an
    // input without edge or whose edge has no delay.
    std::string counterOf(const Connector& input) const;

private:
    std::string m_array;
    std::vector<DelayedEdge> m_edges;
    std::unordered_map<unsigned, std::size_t> m_places;
};

} // namespace orvogen::sdf::dataflow_code
