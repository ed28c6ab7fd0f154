#include "orvogen/sdf/SDFScheduleLoops.h"

#include "SDFSchedulerSupport.h"
#include "SDFSchedulerViewArrays.h"
#include "orvogen/sdf/SDFScheduleNode.h"

#include <boost/graph/strong_components.hpp>
#include <boost/graph/topological_sort.hpp>
#include <boost/property_map/property_map.hpp>
#include <limits>
#include <memory>
#include <numeric>
#include <unordered_map>

namespace orvogen::sdf {

using util::graph::filter::GraphView;

namespace {

// Adds the vertex before its bundle: GCC 12 takes the library's insertion
// with a bundle for a read of uninitialized memory.
SDFVertex addVertex(SDFAdjacencyList& graph, const SDFvertexBundle& bundle) {
    const SDFVertex vertex = boost::add_vertex(graph);
    graph[vertex] = bundle;
    return vertex;
}

// Delay and rates of the edge, a fresh identifier and no connectors.
SDFedgeBundle copiedEdge(const SDFedgeBundle& edge) {
    return SDFedgeBundle{edge.delay, edge.consumption, edge.production, {}, {}, {}};
}

// Adds to `copy` the vertices of `graph` whose index `keep` accepts, with
// index and actor, in vertex order, and the edges between them in edge order.
template <class Keep> void copyGraph(const SDFAdjacencyList& graph, Keep keep, SDFAdjacencyList& copy) {
    std::unordered_map<SDFVertex, SDFVertex> copied;
    for (const SDFVertex vertex : boost::make_iterator_range(boost::vertices(graph)))
        if (keep(graph[vertex].index))
            copied.emplace(vertex, addVertex(copy, graph[vertex]));
    for (const SDFEdge edge : boost::make_iterator_range(boost::edges(graph))) {
        const auto source = copied.find(boost::source(edge, graph));
        const auto target = copied.find(boost::target(edge, graph));
        if (source != copied.end() && target != copied.end())
            boost::add_edge(source->second, target->second, copiedEdge(graph[edge]), copy);
    }
}

// Numbers the vertices in vertex order, for the library's algorithms.
template <class Graph> std::unordered_map<SDFVertex, std::size_t> positions(const Graph& graph) {
    std::unordered_map<SDFVertex, std::size_t> position;
    for (const SDFVertex vertex : boost::make_iterator_range(boost::vertices(graph)))
        position.emplace(vertex, position.size());
    return position;
}

template <class Graph>
unsigned strongComponentsOf(const Graph& graph, SDFScheduleLoops::ComponentMap& components) {
    std::unordered_map<SDFVertex, std::size_t> position = positions(graph);
    std::unordered_map<SDFVertex, unsigned> component;
    const unsigned count =
        boost::strong_components(graph, boost::make_assoc_property_map(component),
                                 boost::vertex_index_map(boost::make_assoc_property_map(position)));
    for (const auto& [vertex, number] : component)
        components[graph[vertex].index] = number;
    return count;
}

std::uint32_t narrowRate(std::uint64_t rate) {
    if (rate > std::numeric_limits<std::uint32_t>::max())
        throw SDFScheduleOverflow();
    return static_cast<std::uint32_t>(rate);
}

std::uint64_t repetitions(const SDFRateMap& rates, std::uint32_t index) {
    return static_cast<std::uint64_t>(rates.at(index).numerator());
}

// Replaces each component of `graph` by a cluster vertex: the edges that
// enter or leave the component are moved to its cluster, with the rates of
// one firing of the cluster, and the edges inside it are dropped. The
// vertices of the components stay, isolated; clusters come in component
// order and get indices that no vertex of the graph has.
void cluster(SDFAdjacencyList& graph, const SDFScheduleLoops::ComponentMap& components,
             const std::vector<std::vector<std::uint32_t>>& members, const SDFRateMap& rates) {
    std::unordered_map<std::uint32_t, SDFVertex> vertexOf;
    for (const SDFVertex vertex : boost::make_iterator_range(boost::vertices(graph)))
        vertexOf.emplace(graph[vertex].index, vertex);
    std::uint32_t freeIndex = 0;
    const auto inComponent = [&](SDFVertex vertex, unsigned component) {
        const auto entry = components.find(graph[vertex].index);
        return entry != components.end() && entry->second == component;
    };

    for (unsigned component = 0; component < members.size(); ++component) {
        while (vertexOf.contains(freeIndex))
            ++freeIndex;
        const SDFVertex clusterVertex = addVertex(graph, SDFvertexBundle{freeIndex++, nullptr});
        const std::uint64_t divisor = std::accumulate(
            members[component].begin(), members[component].end(), std::uint64_t{0},
            [&](std::uint64_t gcd, std::uint32_t index) { return std::gcd(gcd, repetitions(rates, index)); });

        for (const std::uint32_t index : members[component]) {
            const SDFVertex vertex = vertexOf.at(index);
            const std::uint64_t firings = repetitions(rates, index) / divisor;
            for (const SDFEdge edge : boost::make_iterator_range(boost::in_edges(vertex, graph))) {
                const SDFVertex source = boost::source(edge, graph);
                if (!inComponent(source, component)) {
                    const SDFedgeBundle& bundle = graph[edge];
                    const std::uint32_t consumption =
                        narrowRate(scheduling::checkedMultiply<std::uint64_t>(firings, bundle.consumption));
                    boost::add_edge(source, clusterVertex,
                                    SDFedgeBundle{bundle.delay, consumption, bundle.production, {}, {}, {}},
                                    graph);
                }
            }
            boost::clear_in_edges(vertex, graph);
            for (const SDFEdge edge : boost::make_iterator_range(boost::out_edges(vertex, graph))) {
                const SDFVertex target = boost::target(edge, graph);
                if (!inComponent(target, component)) {
                    const SDFedgeBundle& bundle = graph[edge];
                    const std::uint32_t production =
                        narrowRate(scheduling::checkedMultiply<std::uint64_t>(firings, bundle.production));
                    boost::add_edge(clusterVertex, target,
                                    SDFedgeBundle{bundle.delay, bundle.consumption, production, {}, {}, {}},
                                    graph);
                }
            }
            boost::clear_out_edges(vertex, graph);
        }
    }
}

// The graph of the clusters alone: vertex i stands for component i.
SDFAdjacencyList clusterGraph(const SDFAdjacencyList& graph,
                              const SDFScheduleLoops::ComponentMap& components) {
    SDFAdjacencyList clusters;
    std::unordered_map<SDFVertex, SDFVertex> clusterOf;
    for (const SDFVertex vertex : boost::make_iterator_range(boost::vertices(graph)))
        if (!components.contains(graph[vertex].index)) {
            const auto number = static_cast<std::uint32_t>(clusterOf.size());
            clusterOf.emplace(vertex, addVertex(clusters, SDFvertexBundle{number, nullptr}));
        }
    for (const SDFEdge edge : boost::make_iterator_range(boost::edges(graph)))
        boost::add_edge(clusterOf.at(boost::source(edge, graph)), clusterOf.at(boost::target(edge, graph)),
                        copiedEdge(graph[edge]), clusters);
    return clusters;
}

// One graph per component, each with the component's vertices and the edges
// between them in the orders of `graph`, so that the work on a component
// does not walk the whole graph.
std::vector<SDFAdjacencyList> componentGraphs(const SDFAdjacencyList& graph,
                                              const SDFScheduleLoops::ComponentMap& components,
                                              unsigned count) {
    std::vector<SDFAdjacencyList> parts(count);
    std::unordered_map<SDFVertex, SDFVertex> copied;
    for (const SDFVertex vertex : boost::make_iterator_range(boost::vertices(graph)))
        copied.emplace(vertex, addVertex(parts[components.at(graph[vertex].index)], graph[vertex]));
    for (const SDFEdge edge : boost::make_iterator_range(boost::edges(graph))) {
        const unsigned component = components.at(graph[boost::source(edge, graph)].index);
        if (components.at(graph[boost::target(edge, graph)].index) == component)
            boost::add_edge(copied.at(boost::source(edge, graph)), copied.at(boost::target(edge, graph)),
                            copiedEdge(graph[edge]), parts[component]);
    }
    return parts;
}

// A graph whose looped schedule is still to be made, and the loop node that
// takes it.
struct Level {
    std::unique_ptr<SDFAdjacencyList> graph;
    std::shared_ptr<SDFScheduleNode> root;
};

// Schedules one part of a split component. A part that falls apart into
// unconnected pieces is scheduled piece by piece, each with the counts the
// component gives it: the repetition counts of a disconnected graph are
// only fixed per piece, so the part as a whole would lose the ratios
// between its pieces. A piece's loop is made now, its contents later.
void schedulePart(orvogen::model::Program* program, const SDFAdjacencyList& component,
                  const std::set<std::uint32_t>& part, const SDFRateMap& componentRates,
                  SDFScheduleNode& loop, std::vector<Level>& pending) {
    const util::graph::filter::WholeGraphFilterPredicate whole;
    const util::graph::filter::VertexSubsetPredicate inPart(&component, &part);
    const scheduling::ViewArrays partView(util::graph::filter::makeView(component, whole, inPart));
    for (const std::vector<scheduling::Position>& piece : partView.weakComponents()) {
        std::set<std::uint32_t> indices;
        std::uint64_t divisor = 0;
        for (const scheduling::Position position : piece) {
            indices.insert(partView.vertex(position).index);
            divisor = std::gcd(divisor, repetitions(componentRates, partView.vertex(position).index));
        }
        Level level{std::make_unique<SDFAdjacencyList>(), SDFScheduleNode::create(program, divisor)};
        copyGraph(
            component, [&](std::uint32_t index) { return indices.contains(index); }, *level.graph);
        loop.addChild(level.root);
        pending.push_back(std::move(level));
    }
}

// Fills the empty loop `root` with the looped schedule of `graph`; the
// schedules of split components' parts are left in `pending`.
void scheduleLevel(orvogen::model::Program* program, const SDFAdjacencyList& graph, SDFScheduleNode& root,
                   std::vector<Level>& pending) {
    SDFAdjacencyList working;
    copyGraph(
        graph, [](std::uint32_t) { return true; }, working);
    SDFScheduleLoops::ComponentMap components;
    const unsigned count = SDFScheduleLoops::strongComponents(working, components);
    std::vector<std::vector<std::uint32_t>> members(count);
    for (const SDFVertex vertex : boost::make_iterator_range(boost::vertices(working)))
        members[components.at(working[vertex].index)].push_back(working[vertex].index);
    SDFRateMap rates;
    SDFValidScheduler::repetitionVector(working, rates);
    cluster(working, components, members, rates);
    const SDFAdjacencyList clusters = clusterGraph(working, components);

    std::vector<SDFVertex> order;
    root.mergeSubSchedule(*SDFScheduleLoops::acyclicSchedule(program, clusters, order));
    const std::vector<SDFAdjacencyList> parts = componentGraphs(graph, components, count);
    for (std::size_t position = 0; position < order.size(); ++position) {
        SDFScheduleNode& loop = *root.getChildren()[position];
        const unsigned component = clusters[order[position]].index;
        SDFScheduleLoops::Partition partition;
        SDFRateMap componentRates;
        if (SDFScheduleLoops::findSubIndependentPartition(parts[component], components, component, partition,
                                                          componentRates)) {
            for (const std::set<std::uint32_t>& part : partition)
                schedulePart(program, parts[component], part, componentRates, loop, pending);
        } else {
            const util::graph::filter::WholeGraphFilterPredicate whole;
            loop.mergeSubSchedule(*SDFValidScheduler::validSchedule(
                program, util::graph::filter::makeView(parts[component], whole, whole)));
        }
    }
}

} // namespace

// The parts of split components are scheduled from a list of their own:
// a large strongly connected component may be split as often as it has
// actors, which would be as many nested calls.
std::shared_ptr<SDFScheduleNode> SDFScheduleLoops::scheduleLoops(orvogen::model::Program* program,
                                                                 const SDFAdjacencyList& graph) {
    const std::shared_ptr<SDFScheduleNode> root = SDFScheduleNode::create(program, 1);
    std::vector<Level> pending;
    scheduleLevel(program, graph, *root, pending);
    while (!pending.empty()) {
        const Level level = std::move(pending.back());
        pending.pop_back();
        scheduleLevel(program, *level.graph, *level.root, pending);
    }
    return root;
}

std::shared_ptr<SDFScheduleNode> SDFScheduleLoops::acyclicSchedule(orvogen::model::Program* program,
                                                                   const SDFAdjacencyList& graph,
                                                                   std::vector<SDFVertex>& order) {
    SDFRateMap rates;
    SDFValidScheduler::repetitionVector(graph, rates);
    std::vector<SDFVertex> finished;
    std::unordered_map<SDFVertex, std::size_t> position = positions(graph);
    if (boost::num_vertices(graph) != 0)
        boost::topological_sort(graph, std::back_inserter(finished),
                                boost::vertex_index_map(boost::make_assoc_property_map(position)));
    const std::shared_ptr<SDFScheduleNode> root = SDFScheduleNode::create(program, 1);
    for (auto vertex = finished.rbegin(); vertex != finished.rend(); ++vertex) {
        root->addLoop(program, repetitions(rates, graph[*vertex].index));
        order.push_back(*vertex);
    }
    return root;
}

unsigned SDFScheduleLoops::strongComponents(const SDFAdjacencyList& graph, ComponentMap& components) {
    return strongComponentsOf(graph, components);
}

unsigned SDFScheduleLoops::strongComponents(const GraphView& view, ComponentMap& components) {
    return strongComponentsOf(view, components);
}

} // namespace orvogen::sdf
