#pragma once

#include "util/UniqueId.h"

#include <boost/graph/adjacency_list.hpp>

#include <cstdint>
#include <memory>

namespace orvogen {
// Tag of the edge identifiers of dataflow graphs.
class SDFedge;
} // namespace orvogen

namespace orvogen::sdf {

class Actor;
class Connector;

struct SDFvertexBundle {
    // From one process-wide counter that only grows: later actors have larger
    // indices in every graph. Delay analysis and schedulers order vertices by it.
    std::uint32_t index = 0;
    // The graph owns its actors through this.
    std::shared_ptr<Actor> actor;
};

struct SDFedgeBundle {
    std::uint32_t delay = 0;       // initial tokens
    std::uint32_t consumption = 1; // tokens the target takes per firing
    std::uint32_t production = 1;  // tokens the source puts per firing
    std::shared_ptr<Connector> inConnector;
    std::shared_ptr<Connector> outConnector;
    util::UniqueId<orvogen::SDFedge> id = util::UniqueId<orvogen::SDFedge>::nullId;
};

// Bidirectional so that schedulers walk in-edges; list storage keeps vertex
// and edge descriptors valid until their own removal and keeps the insertion
// order that schedules and generated code follow. Parallel edges and
// self-loops are allowed.
using SDFAdjacencyList = boost::adjacency_list<boost::listS, boost::listS, boost::bidirectionalS,
                                               SDFvertexBundle, SDFedgeBundle, boost::no_property,
                                               boost::listS>;
using SDFVertex = boost::graph_traits<SDFAdjacencyList>::vertex_descriptor;
using SDFEdge = boost::graph_traits<SDFAdjacencyList>::edge_descriptor;

} // namespace orvogen::sdf
