#include "orvogen/sdf/DelayCounters.h"

#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"

#include <boost/range/iterator_range.hpp>

namespace orvogen::sdf::dataflow_code {

DelayCounters::DelayCounters(orvogen::gen::session::CodegenSession& session, const SDFGraph& graph)
    : m_array(session.getPrefix() + "delays_" +
              graph.getModel()->getIdentifier(*session.getSerializationIdSession())) {
    for (const auto edge : boost::make_iterator_range(boost::edges(graph.getGraph())))
        if (const unsigned delay = graph.getDelay(edge); delay > 0) {
            m_places.emplace(graph.getEdgeId(edge).value(), m_edges.size());
            m_edges.push_back({graph.getEdgeId(edge).value(), delay});
        }
}

std::string DelayCounters::counterOf(const Connector& input) const {
    if (input.getNumConnectedEdges() == 0)
        return std::string();
    const auto place = m_places.find(input.getConnectedEdgesBegin()->value());
    return place == m_places.end() ? std::string() : m_array + "[" + std::to_string(place->second) + "]";
}

} // namespace orvogen::sdf::dataflow_code
