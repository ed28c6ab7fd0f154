#pragma once

#include "orvogen/sdf/SDFGraphTypes.h"
#include "orvogen/sdf/SDFValidScheduler.h"
#include "util/UniqueId.h"
#include "util/graph/filter/FilterPredicate.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace orvogen::model {
class Program;
}

namespace orvogen::sdf {

class SDFScheduleNode;

// A nested, looped schedule in place of the valid scheduler's flat run list
// (loose interdependence): one loop per strongly connected component in
// topological order; a component is split where edges carry delay for a
// whole period of it and its parts are scheduled recursively, and a
// component that cannot be split gets the flat schedule of its actors.
// Equal loops are folded together at the end. Fails as the valid scheduler
// does.
class SDFScheduleLoops {
public:
    // Vertex index to component number, from 0.
    using ComponentMap = std::map<std::uint32_t, unsigned>;
    // Per edge, the tokens it carries in one period of its component.
    using ThresholdMap = std::map<util::UniqueId<orvogen::SDFedge>, std::uint64_t>;
    using Partition = std::vector<std::set<std::uint32_t>>;

    // The vertices of one component and those of its edges whose delay is
    // below their threshold: the edges that order firings within a period.
    class SubIndependentPartitionFilter : public util::graph::filter::FilterPredicate {
    public:
        SubIndependentPartitionFilter(const SDFAdjacencyList* graph, const ComponentMap* components,
                                      unsigned component, const ThresholdMap* thresholds);
        bool operator()(SDFVertex vertex) const override;
        bool operator()(SDFEdge edge) const override;

    private:
        const SDFAdjacencyList* m_filtered;
        const ComponentMap* m_components;
        unsigned m_component;
        const ThresholdMap* m_thresholds;
    };

    // The simplified looped schedule of the whole graph; its loop nodes
    // belong to the graph's subprogram.
    std::shared_ptr<SDFScheduleNode> schedule(std::shared_ptr<SDFGraph> graph);

    // The looped schedule of `graph`; its loop nodes belong to `program`.
    static std::shared_ptr<SDFScheduleNode> scheduleLoops(orvogen::model::Program* program,
                                                          const SDFAdjacencyList& graph);
    // A root with one empty loop per vertex of the acyclic graph, in
    // topological order, each with the vertex's repetition count; `order`
    // receives the vertices in that order.
    static std::shared_ptr<SDFScheduleNode> acyclicSchedule(orvogen::model::Program* program,
                                                            const SDFAdjacencyList& graph,
                                                            std::vector<SDFVertex>& order);
    // Splits the component into a first part that needs no token of the
    // rest within one period of the component and the rest; false when the
    // component is tightly interdependent. `rates` receives the component's
    // own smallest repetition counts.
    static bool findSubIndependentPartition(const SDFAdjacencyList& graph, const ComponentMap& components,
                                            unsigned component, Partition& partition, SDFRateMap& rates);
    // Tarjan's strong components: depth first from the vertices in vertex
    // order, a component numbered when its root finishes. Returns their
    // number.
    static unsigned strongComponents(const SDFAdjacencyList& graph, ComponentMap& components);
    static unsigned strongComponents(const util::graph::filter::GraphView& view, ComponentMap& components);
};

} // namespace orvogen::sdf
