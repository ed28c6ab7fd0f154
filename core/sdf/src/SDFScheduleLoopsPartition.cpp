/*
 * Splits one component of a graph into two vertex sets, the first of which can fire its whole
 * period before the second. The component's repetition counts give each edge a threshold, the
 * filter keeps the edges whose delay lies below it, and the strong components of what remains
 * decide the split. The filter holds plain pointers, so the graph and both maps must outlive every
 * view built on it.
 */
#include "SDFSchedulerSupport.h"
#include "orvogen/sdf/SDFScheduleLoops.h"

#include <vector>

namespace orvogen::sdf {

SDFScheduleLoops::SubIndependentPartitionFilter::SubIndependentPartitionFilter(const SDFAdjacencyList* graph,
                                                                               const ComponentMap* components,
                                                                               unsigned component,
                                                                               const ThresholdMap* thresholds)
    : FilterPredicate(nullptr), m_filtered(graph), m_components(components), m_component(component),
      m_thresholds(thresholds) {}

bool SDFScheduleLoops::SubIndependentPartitionFilter::operator()(SDFVertex vertex) const {
    return m_components->at((*m_filtered)[vertex].index) == m_component;
}

bool SDFScheduleLoops::SubIndependentPartitionFilter::operator()(SDFEdge edge) const {
    // The vertex tests come first: thresholds exist only for edges inside the component, and at()
    // would throw for another edge.
    return (*this)(boost::source(edge, *m_filtered)) && (*this)(boost::target(edge, *m_filtered)) &&
           (*m_filtered)[edge].delay < m_thresholds->at((*m_filtered)[edge].id);
}

// The threshold of an edge is kept per edge: parallel edges between two
// actors may carry different rates, and an edge whose delay is below its
// own threshold orders firings whatever its neighbours carry.
bool SDFScheduleLoops::findSubIndependentPartition(const SDFAdjacencyList& graph,
                                                   const ComponentMap& components, unsigned component,
                                                   Partition& partition, SDFRateMap& rates) {
    const util::graph::filter::WholeGraphFilterPredicate whole;
    const util::graph::filter::VertexPropertyMapPredicate inComponent(&graph, &components, component);
    const util::graph::filter::GraphView componentView =
        util::graph::filter::makeView(graph, whole, inComponent);
    // This fills the caller's rates even when no partition is found, and throws for inconsistent
    // rates.
    SDFValidScheduler::repetitionVector(componentView, rates);
    ThresholdMap thresholds;
    // The threshold is the number of tokens the source produces in one period. With production 2
    // and 3 firings it is 6: a delay of 5 still orders the firings, a delay of 6 covers the period
    // and drops the edge.
    for (const SDFEdge edge : boost::make_iterator_range(boost::edges(componentView)))
        thresholds[graph[edge].id] = scheduling::checkedMultiply<std::uint64_t>(
            graph[edge].production,
            static_cast<std::uint64_t>(rates.at(graph[boost::source(edge, graph)].index).numerator()));

    const SubIndependentPartitionFilter ordering(&graph, &components, component, &thresholds);
    const util::graph::filter::GraphView orderView = util::graph::filter::makeView(graph, ordering, ordering);
    ComponentMap subComponents;
    const unsigned count = strongComponents(orderView, subComponents);
    if (count <= 1)
        return false;

    std::vector<bool> entered(count, false);
    for (const SDFEdge edge : boost::make_iterator_range(boost::edges(orderView))) {
        const unsigned target = subComponents.at(graph[boost::target(edge, graph)].index);
        if (subComponents.at(graph[boost::source(edge, graph)].index) != target)
            entered[target] = true;
    }
    // Strong components form no cycle among themselves, so at least one is not entered and the
    // search ends within the vector.
    unsigned first = 0;
    while (entered[first])
        ++first;
    std::set<std::uint32_t> firstPart;
    std::set<std::uint32_t> rest;
    for (const SDFVertex vertex : boost::make_iterator_range(boost::vertices(orderView)))
        (subComponents.at(graph[vertex].index) == first ? firstPart : rest).insert(graph[vertex].index);
    partition.push_back(firstPart);
    partition.push_back(rest);
    return true;
}

} // namespace orvogen::sdf
