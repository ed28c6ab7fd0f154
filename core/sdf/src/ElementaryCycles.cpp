/*
 * Finds the elementary cycles of a dataflow graph, those that pass no vertex twice, with Johnson's
 * algorithm. The graph is first turned into numbered vertices with successor lists. Each round
 * then computes the strong components of the vertices not yet used as a start, picks the least
 * vertex on a cycle and searches all cycles through it within its component. As a start is the
 * least vertex of its cycles, each cycle is found once, in the round of that vertex. The searches
 * keep explicit stacks, so a deep graph cannot exhaust the call stack.
 */
#include "orvogen/sdf/ElementaryCycles.h"

#include <algorithm>
#include <unordered_map>

namespace orvogen::sdf {

namespace {

// The graph with vertices numbered 0..n-1 in index order and, per vertex, its
// distinct successors in out-edge order.
struct DenseGraph {
    std::vector<SDFVertex> vertices;
    std::vector<std::vector<std::size_t>> successors;
};

DenseGraph denseGraph(const SDFAdjacencyList& graph) {
    DenseGraph dense;
    for (const SDFVertex vertex : boost::make_iterator_range(boost::vertices(graph)))
        dense.vertices.push_back(vertex);
    // Sorting by index makes the numbering, and with it the start of each cycle, independent of
    // the order in which the graph lists its vertices.
    std::sort(dense.vertices.begin(), dense.vertices.end(),
              [&graph](SDFVertex a, SDFVertex b) { return graph[a].index < graph[b].index; });
    std::unordered_map<SDFVertex, std::size_t> position;
    for (std::size_t i = 0; i < dense.vertices.size(); ++i)
        position.emplace(dense.vertices[i], i);
    dense.successors.resize(dense.vertices.size());
    for (std::size_t i = 0; i < dense.vertices.size(); ++i) {
        std::vector<std::size_t>& next = dense.successors[i];
        for (const SDFEdge edge : boost::make_iterator_range(boost::out_edges(dense.vertices[i], graph))) {
            const std::size_t target = position.at(boost::target(edge, graph));
            // Parallel edges count as one successor, or the same sequence of vertices would be
            // searched once per edge. A self-loop stays, as the vertex's own number.
            if (std::find(next.begin(), next.end(), target) == next.end())
                next.push_back(target);
        }
    }
    return dense;
}

// The largest size_t, which no vertex or component number can reach.
constexpr std::size_t none = static_cast<std::size_t>(-1);

// The strong components (Tarjan, without recursion) of the subgraph of the
// vertices from `first` on: a component number per vertex, `none` for the
// vertices before `first`.
std::vector<std::size_t> strongComponents(const DenseGraph& graph, std::size_t first) {
    const std::size_t count = graph.vertices.size();
    // order is the number of the visit, or none before it; low is the least visit number known to
    // be reachable within the open component. With edges 0-1, 1-2, 2-0 and 2-3, vertex 2 gets low
    // 0 from the edge to 0, vertex 3 closes component 0 alone, and 0, 1 and 2 then form component
    // 1.
    std::vector<std::size_t> order(count, none);
    std::vector<std::size_t> low(count, 0);
    std::vector<std::size_t> component(count, none);
    std::vector<bool> onStack(count, false);
    std::vector<std::size_t> stack;
    std::size_t visited = 0;
    std::size_t components = 0;
    struct Frame {
        std::size_t vertex;
        std::size_t next;
    };
    std::vector<Frame> frames;
    const auto visit = [&](std::size_t vertex) {
        order[vertex] = low[vertex] = visited++;
        stack.push_back(vertex);
        onStack[vertex] = true;
        frames.push_back({vertex, 0});
    };
    for (std::size_t root = first; root < count; ++root) {
        if (order[root] != none)
            continue;
        visit(root);
        while (!frames.empty()) {
            const std::size_t vertex = frames.back().vertex;
            const std::vector<std::size_t>& successors = graph.successors[vertex];
            if (frames.back().next < successors.size()) {
                // The position moves on before visit pushes a frame, so the vertex resumes at its
                // next successor.
                const std::size_t w = successors[frames.back().next++];
                if (w < first)
                    continue;
                if (order[w] == none)
                    visit(w);
                else if (onStack[w])
                    low[vertex] = std::min(low[vertex], order[w]);
                continue;
            }
            // Nothing earlier can be reached, so this vertex is the root of its component, whose
            // members are those above it on the stack.
            if (low[vertex] == order[vertex]) {
                std::size_t member;
                do {
                    member = stack.back();
                    stack.pop_back();
                    onStack[member] = false;
                    component[member] = components;
                } while (member != vertex);
                ++components;
            }
            frames.pop_back();
            // What a recursive version would do after its call returns: the parent can reach
            // whatever the finished successor reaches.
            if (!frames.empty())
                low[frames.back().vertex] = std::min(low[frames.back().vertex], low[vertex]);
        }
    }
    return component;
}

// The first vertex from `first` on that lies on a cycle of the subgraph of
// the vertices from `first` on; `none` when that subgraph has no cycle.
std::size_t firstOnACycle(const DenseGraph& graph, std::size_t first,
                          const std::vector<std::size_t>& component) {
    // There are never more components than vertices, so the vertex count is enough room. The
    // components must have been computed for the same first vertex; earlier ones hold none, which
    // is no valid position.
    std::vector<std::size_t> sizes(graph.vertices.size(), 0);
    for (std::size_t vertex = first; vertex < graph.vertices.size(); ++vertex)
        ++sizes[component[vertex]];
    for (std::size_t vertex = first; vertex < graph.vertices.size(); ++vertex) {
        const std::vector<std::size_t>& successors = graph.successors[vertex];
        // A component of several vertices always contains a cycle through each of them; a single
        // vertex needs an edge to itself.
        if (sizes[component[vertex]] > 1 ||
            std::find(successors.begin(), successors.end(), vertex) != successors.end())
            return vertex;
    }
    return none;
}

// The search from one start vertex s over the vertices of s's strong
// component in the subgraph of the vertices from s on, without recursion.
class CircuitSearch {
public:
    CircuitSearch(const DenseGraph& graph, CycleList& cycles)
        : m_graph(graph), m_cycles(cycles), m_blocked(graph.vertices.size(), false),
          m_blockers(graph.vertices.size()) {}

    void run(std::size_t start, const std::vector<std::size_t>& component) {
        m_start = start;
        m_component = &component;
        struct Frame {
            std::size_t vertex;
            std::size_t next;
            bool found;
        };
        std::vector<Frame> frames{{start, 0, false}};
        enter(start);
        while (!frames.empty()) {
            // This reference ends with the next push_back or pop_back on frames, so nothing uses
            // it after either one.
            Frame& frame = frames.back();
            const std::vector<std::size_t>& successors = m_graph.successors[frame.vertex];
            if (frame.next < successors.size()) {
                const std::size_t w = successors[frame.next++];
                if (!inSearch(w))
                    continue;
                if (w == start) {
                    record();
                    frame.found = true;
                } else if (!m_blocked[w]) {
                    enter(w);
                    frames.push_back({w, 0, false});
                }
                continue;
            }
            // A vertex that led to a cycle is freed for other paths. One that did not stays
            // blocked, since a new try would fail as well, and is noted with its successors so
            // that freeing one of them frees it too.
            const bool found = frame.found;
            if (found)
                unblock(frame.vertex);
            else
                for (const std::size_t w : successors)
                    if (inSearch(w))
                        m_blockers[w].insert(frame.vertex);
            m_path.pop_back();
            frames.pop_back();
            if (found && !frames.empty())
                frames.back().found = true;
        }
        // The same vertex may be listed several times, which does no harm. The list covers each
        // vertex that was blocked or has blockers, so the next run starts clean without going over
        // the whole graph.
        for (const std::size_t vertex : m_touched) {
            m_blocked[vertex] = false;
            m_blockers[vertex].clear();
        }
        m_touched.clear();
    }

private:
    bool inSearch(std::size_t vertex) const {
        return vertex >= m_start && (*m_component)[vertex] == (*m_component)[m_start];
    }

    void enter(std::size_t vertex) {
        m_path.push_back(vertex);
        m_blocked[vertex] = true;
        m_touched.push_back(vertex);
    }

    void record() {
        Cycle cycle;
        // The path runs from the start to the current vertex; the edge back to the start is
        // implied, so a self-loop gives a cycle of one vertex.
        for (const std::size_t vertex : m_path)
            cycle.push_back(m_graph.vertices[vertex]);
        m_cycles.insert(std::move(cycle));
    }

    void unblock(std::size_t vertex) {
        // Freeing spreads to the vertices that waited for this one, and on to those that waited
        // for them. The blocked test keeps vertices that are already free from being followed
        // again.
        std::vector<std::size_t> pending{vertex};
        while (!pending.empty()) {
            const std::size_t u = pending.back();
            pending.pop_back();
            m_blocked[u] = false;
            for (const std::size_t w : m_blockers[u])
                if (m_blocked[w])
                    pending.push_back(w);
            m_blockers[u].clear();
        }
    }

    const DenseGraph& m_graph;
    CycleList& m_cycles;
    std::vector<bool> m_blocked;
    std::vector<std::set<std::size_t>> m_blockers;
    std::vector<std::size_t> m_path;
    std::vector<std::size_t> m_touched;
    std::size_t m_start = 0;
    // Borrowed from the caller and used only during run.
    const std::vector<std::size_t>* m_component = nullptr;
};

} // namespace

std::size_t findElementaryCycles(const SDFAdjacencyList& graph, CycleList& cycles) {
    const DenseGraph dense = denseGraph(graph);
    CircuitSearch search(dense, cycles);
    // Johnson's outer loop: each round starts at the least vertex that still
    // lies on a cycle, so vertices on no cycle cost no search of their own.
    for (std::size_t first = 0; first < dense.vertices.size();) {
        const std::vector<std::size_t> component = strongComponents(dense, first);
        const std::size_t start = firstOnACycle(dense, first, component);
        if (start == none)
            break;
        // With edges 0-1, 1-0, 1-2 and 2-1, the first round starts at 0 and records 0, 1. The
        // second sees only 1 and 2, starts at 1 and records 1, 2. The third finds vertex 2 on no
        // cycle and ends the loop.
        search.run(start, component);
        first = start + 1;
    }
    // Cycles that were in the caller's list beforehand are counted too.
    return cycles.size();
}

} // namespace orvogen::sdf
