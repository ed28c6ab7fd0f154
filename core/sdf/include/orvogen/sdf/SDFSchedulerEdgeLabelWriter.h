#pragma once

#include "orvogen/sdf/SDFGraphTypes.h"

#include <ostream>

namespace orvogen::sdf {

// Writes an edge's delay, production and consumption as a Graphviz label on
// three lines, for dumping a graph with the graph library's Graphviz writer.
class SDFSchedulerEdgeLabelWriter {
public:
    explicit SDFSchedulerEdgeLabelWriter(const SDFAdjacencyList& graph) : m_graph(&graph) {}

    void operator()(std::ostream& out, SDFEdge edge) const {
        const SDFedgeBundle& bundle = (*m_graph)[edge];
        out << "[label=\"d: " << bundle.delay << "\\np: " << bundle.production
            << "\\nc: " << bundle.consumption << "\"]";
    }

private:
    const SDFAdjacencyList* m_graph;
};

} // namespace orvogen::sdf
