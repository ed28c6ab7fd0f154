/*
 * Turns the schedule tree into lists that are quick to walk. firstFirings gives the actors in the
 * order of their first firing, while make numbers the nodes depth first in one array and keeps
 * child numbers in a second. Leaves point into the firing index, so a plan fits only the index
 * contents it was made from.
 */
#include "orvogen/sdf/sim/session/FiringPlan.h"

#include "orvogen/sdf/SDFScheduleNode.h"
#include "orvogen/sdf/sim/session/FiringIndex.h"

#include <unordered_set>

namespace orvogen::sdf::sim::session {

std::vector<std::shared_ptr<Actor>> FiringPlan::firstFirings(const SDFScheduleNode* schedule) {
    std::vector<std::shared_ptr<Actor>> actors;
    // A node the schedule shares is walked once, and a node that fires
    // nothing not at all.
    std::unordered_set<const void*> seen;
    std::vector<const SDFScheduleNode*> pending;
    if (schedule)
        pending.push_back(schedule);
    while (!pending.empty()) {
        const SDFScheduleNode* const node = pending.back();
        pending.pop_back();
        if (node->getCount() == 0 || !seen.insert(node).second)
            continue;
        if (std::shared_ptr<Actor> actor = node->getActor()) {
            if (seen.insert(actor.get()).second)
                actors.push_back(std::move(actor));
            continue;
        }
        const SDFScheduleNode::Children& children = node->getChildren();
        // Pushed back to front, as the stack gives the last one out first: for children A and B, A
        // is walked first.
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            pending.push_back(child->get());
    }
    return actors;
}

void FiringPlan::make(const std::shared_ptr<SDFScheduleNode>& schedule, std::uint64_t generation,
                      const FiringIndex& index) {
    m_schedule = schedule;
    m_generation = generation;
    m_nodes.clear();
    m_children.clear();
    std::unordered_map<const SDFScheduleNode*, std::uint32_t> planned;
    plan(*schedule, index, planned);
}

std::uint32_t FiringPlan::plan(const SDFScheduleNode& node, const FiringIndex& index,
                               std::unordered_map<const SDFScheduleNode*, std::uint32_t>& planned) {
    if (const auto found = planned.find(&node); found != planned.end())
        return found->second;
    const auto number = static_cast<std::uint32_t>(m_nodes.size());
    planned.emplace(&node, number);
    const std::shared_ptr<Actor> actor = node.getActor();
    m_nodes.push_back(Node{actor != nullptr, actor ? index.find(*actor) : nullptr, node.getCount(), 0, 0});
    if (actor)
        return number;
    std::vector<std::uint32_t> children;
    for (const std::shared_ptr<SDFScheduleNode>& child : node.getChildren())
        children.push_back(plan(*child, index, planned));
    // The children have appended their own runs by now, so this node's run stays in one piece. For
    // a root holding a loop around A, then B, the numbers are 0, 1, 2, 3 and m_children is 2, 1,
    // 3: the loop starts at 0 with one child, the root at 1 with two.
    m_nodes[number].firstChild = static_cast<std::uint32_t>(m_children.size());
    m_nodes[number].childCount = static_cast<std::uint32_t>(children.size());
    m_children.insert(m_children.end(), children.begin(), children.end());
    return number;
}

} // namespace orvogen::sdf::sim::session
