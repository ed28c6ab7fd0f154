#include "SDFSchedulerSupport.h"
#include "SDFSchedulerViewArrays.h"
#include "orvogen/sdf/SDFScheduleNode.h"
#include "orvogen/sdf/SDFValidScheduler.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <vector>

namespace orvogen::sdf {

namespace {

using scheduling::Position;

// One period of the view simulated with token counts.
class Period {
public:
    // Throws SDFTooManyFirings, naming `program`, for a period of more
    // firings than the program's limit.
    Period(const scheduling::ViewArrays& view, const orvogen::model::Program* program)
        : m_view(view), m_planned(view.size(), 0), m_fired(view.size(), 0) {
        // Each count is below 2^63; the sum stops at the largest count.
        std::uint64_t firings = 0;
        for (const SDFRate& rate : scheduling::repetitionRates(view)) {
            m_repetitions.push_back(static_cast<std::uint64_t>(rate.numerator()));
            firings =
                firings > UINT64_MAX - m_repetitions.back() ? UINT64_MAX : firings + m_repetitions.back();
        }
        const std::uint64_t limit = scheduling::firingLimit(program);
        if (firings > limit)
            throw SDFTooManyFirings(scheduling::programLabel(program), firings, limit,
                                    SDFValidScheduler::maximumFiringsSetting);
        for (const scheduling::ViewArrays::Edge& edge : view.edges())
            m_tokens.push_back(edge.delay);
    }

    // Queues every vertex that can fire with the delays alone, in vertex
    // order, then runs the queue: each turn fires what was planned for the
    // vertex and plans again for the targets of its out-edges. Each turn
    // is a leaf of `leaves`.
    void run(std::vector<SDFScheduleNode::Leaf>& leaves) {
        for (Position v = 0; v < m_view.size(); ++v)
            plan(v);
        while (!m_queue.empty()) {
            const Position v = m_queue.front();
            m_queue.pop_front();
            const std::uint64_t firings = m_planned[v];
            leaves.push_back(SDFScheduleNode::Leaf{&m_view.vertex(v).actor, firings});
            m_fired[v] += firings;
            m_planned[v] = 0;
            for (const Position input : m_view.inEdges(v)) {
                const std::uint64_t taken =
                    scheduling::checkedMultiply<std::uint64_t>(m_view.edges()[input].consumption, firings);
                if (m_tokens[input] < taken)
                    throw SDFInconsistentGraph();
                m_tokens[input] -= taken;
            }
            for (const Position output : m_view.outEdges(v))
                m_tokens[output] = scheduling::checkedAdd(
                    m_tokens[output],
                    scheduling::checkedMultiply<std::uint64_t>(m_view.edges()[output].production, firings));
            for (const Position output : m_view.outEdges(v))
                plan(m_view.edges()[output].target);
        }
        for (Position v = 0; v < m_view.size(); ++v)
            if (m_fired[v] != m_repetitions[v])
                throw SDFInconsistentGraph();
    }

private:
    // Queues the vertex again when it can now fire more often than planned;
    // it may wait in the queue more than once.
    void plan(Position v) {
        std::uint64_t firings = m_repetitions[v] - m_fired[v];
        for (const Position input : m_view.inEdges(v))
            firings = std::min<std::uint64_t>(firings, m_tokens[input] / m_view.edges()[input].consumption);
        if (firings > m_planned[v]) {
            m_queue.push_back(v);
            m_planned[v] = firings;
        }
    }

    const scheduling::ViewArrays& m_view;
    std::vector<std::uint64_t> m_repetitions;
    std::vector<std::uint64_t> m_tokens;
    std::vector<std::uint64_t> m_planned;
    std::vector<std::uint64_t> m_fired;
    std::deque<Position> m_queue;
};

} // namespace

std::shared_ptr<SDFScheduleNode>
SDFValidScheduler::validSchedule(orvogen::model::Program* program,
                                 const util::graph::filter::GraphView& view) {
    const scheduling::ViewArrays arrays(view);
    Period period(arrays, program);
    std::vector<SDFScheduleNode::Leaf> leaves;
    // Every vertex fires at least once a period.
    leaves.reserve(arrays.size());
    period.run(leaves);
    const std::shared_ptr<SDFScheduleNode> root = SDFScheduleNode::create(program, 1);
    root->addActors(leaves);
    return root;
}

} // namespace orvogen::sdf
