#include "SDFSchedulerSupport.h"
#include "SDFSchedulerViewArrays.h"
#include "orvogen/sdf/SDFValidScheduler.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace orvogen::sdf {

using scheduling::Position;
using util::graph::filter::GraphView;

namespace scheduling {

namespace {

// Scales the component's rates by the least common multiple of their
// denominators, which makes them the smallest positive integers.
void makeIntegral(const std::vector<Position>& members, std::vector<SDFRate>& rates) {
    std::int64_t multiple = 1;
    for (const Position position : members)
        multiple = checkedLcm(multiple, rates[position].denominator());
    for (const Position position : members)
        rates[position] =
            checkedMultiply(rates[position].numerator(), multiple / rates[position].denominator());
}

// Every edge leaves a vertex of its component, so the out-edges of the
// members are the component's edges; other components' edges are unchanged
// since they were checked or still join two undetermined rates.
void checkBalance(const ViewArrays& view, const std::vector<Position>& members,
                  const std::vector<SDFRate>& rates) {
    for (const Position position : members) {
        for (const Position index : view.outEdges(position)) {
            const ViewArrays::Edge& edge = view.edges()[index];
            const std::int64_t consumed =
                checkedMultiply<std::int64_t>(rates[edge.target].numerator(), edge.consumption);
            const std::int64_t produced =
                checkedMultiply<std::int64_t>(rates[position].numerator(), edge.production);
            if (consumed != produced)
                throw SDFInconsistentGraph();
        }
    }
}

} // namespace

// A vertex still without a rate is the first of its weakly connected
// component in view order: the propagation from it reaches the component.
std::vector<SDFRate> repetitionRates(const ViewArrays& view) {
    std::vector<SDFRate> rates(view.size());
    std::vector<Position> members;
    for (Position first = 0; first < view.size(); ++first) {
        if (rates[first].numerator() != 0)
            continue;
        members.clear();
        propagateRates(view, rates, first, 1, members);
        // In view order, so that of several faults the same is reported
        // first; a component of every vertex is that order itself.
        if (members.size() == view.size())
            std::iota(members.begin(), members.end(), Position{0});
        else
            std::sort(members.begin(), members.end());
        makeIntegral(members, rates);
        checkBalance(view, members, rates);
    }
    return rates;
}

// Depth first with a stack of its own: a long chain of actors must not
// exhaust the thread's stack. The visiting order is that of the recursive
// form: each vertex's out-edges, then its in-edges, each neighbour finished
// before the next edge is looked at.
void propagateRates(const ViewArrays& view, std::vector<SDFRate>& rates, Position start, const SDFRate& rate,
                    std::vector<Position>& reached) {
    struct Visit {
        Position position;
        Position nextOut;
        Position nextIn;
    };
    std::vector<Visit> stack;
    rates[start] = rate;
    reached.push_back(start);
    stack.push_back(Visit{start, 0, 0});
    while (!stack.empty()) {
        Visit& visit = stack.back();
        const auto out = view.outEdges(visit.position);
        const auto in = view.inEdges(visit.position);
        const bool forwards = visit.nextOut < out.size();
        if (!forwards && visit.nextIn == in.size()) {
            stack.pop_back();
            continue;
        }
        const ViewArrays::Edge& edge = view.edges()[forwards ? out[visit.nextOut++] : in[visit.nextIn++]];
        if (edge.production == 0 || edge.consumption == 0)
            throw SDFZeroRate(vertexLabel(view.vertex(edge.source)), vertexLabel(view.vertex(edge.target)),
                              edge.production == 0);
        const Position neighbour = forwards ? edge.target : edge.source;
        if (rates[neighbour].numerator() != 0)
            continue;
        rates[neighbour] = forwards ? scaledRate(rates[visit.position], edge.production, edge.consumption)
                                    : scaledRate(rates[visit.position], edge.consumption, edge.production);
        reached.push_back(neighbour);
        stack.push_back(Visit{neighbour, 0, 0});
    }
}

} // namespace scheduling

void SDFValidScheduler::repetitionVector(const GraphView& view, SDFRateMap& rates) {
    const scheduling::ViewArrays arrays(view);
    const std::vector<SDFRate> solved = scheduling::repetitionRates(arrays);
    for (Position position = 0; position < arrays.size(); ++position)
        rates.insert_or_assign(rates.end(), arrays.vertex(position).index, solved[position]);
}

void SDFValidScheduler::repetitionVector(const SDFAdjacencyList& graph, SDFRateMap& rates) {
    const util::graph::filter::WholeGraphFilterPredicate whole;
    repetitionVector(util::graph::filter::makeView(graph, whole, whole), rates);
}

void SDFValidScheduler::propagateRate(const GraphView& view, SDFRateMap& rates, SDFVertex vertex,
                                      SDFRate rate) {
    const scheduling::ViewArrays arrays(view);
    std::vector<SDFRate> local(arrays.size());
    for (Position position = 0; position < arrays.size(); ++position)
        if (const auto known = rates.find(arrays.vertex(position).index); known != rates.end())
            local[position] = known->second;
    std::vector<Position> reached;
    scheduling::propagateRates(arrays, local, arrays.position(view[vertex]), rate, reached);
    for (Position position = 0; position < arrays.size(); ++position)
        if (local[position].numerator() != 0)
            rates.insert_or_assign(arrays.vertex(position).index, local[position]);
}

} // namespace orvogen::sdf
