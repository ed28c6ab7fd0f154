#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace orvogen::sdf {
class Actor;
class SDFScheduleNode;
} // namespace orvogen::sdf

namespace orvogen::sdf::sim::session {

struct ActorFiring;
class FiringIndex;

// A program's schedule with every leaf resolved to what its firings touch,
// in one array, so that a period walks no tree of shared nodes and looks no
// actor up. Nodes that the schedule shares stay shared: the plan has one
// node per distinct schedule node, so it is never larger than the schedule.
class FiringPlan {
public:
    struct Node {
        // A leaf fires `firing` `count` times in a row; a loop node (no
        // actor) runs its children in order, the whole sequence `count` times.
        bool leaf;
        // Null for a leaf whose actor has no session: it fires nothing.
        const ActorFiring* firing;
        std::uint64_t count;
        // The children's node numbers lie at children[firstChild] on.
        std::uint32_t firstChild;
        std::uint32_t childCount;
    };

    // The actors of `schedule` (may be null) in the order a period fires
    // them first.
    static std::vector<std::shared_ptr<Actor>> firstFirings(const SDFScheduleNode* schedule);

    // Replaces the plan by one of `schedule` on the firings of `index`,
    // whose generation it was.
    void make(const std::shared_ptr<SDFScheduleNode>& schedule, std::uint64_t generation,
              const FiringIndex& index);

    const std::shared_ptr<SDFScheduleNode>& schedule() const { return m_schedule; }
    std::uint64_t generation() const { return m_generation; }
    // The root is node 0.
    const Node& node(std::uint32_t number) const { return m_nodes[number]; }
    const std::uint32_t* children(const Node& node) const { return m_children.data() + node.firstChild; }

private:
    // The number of `node`, planned with its children when `planned` does
    // not know it yet.
    std::uint32_t plan(const SDFScheduleNode& node, const FiringIndex& index,
                       std::unordered_map<const SDFScheduleNode*, std::uint32_t>& planned);

    // Held, so that its address cannot come back for another schedule.
    std::shared_ptr<SDFScheduleNode> m_schedule;
    std::uint64_t m_generation = 0;
    std::vector<Node> m_nodes;
    std::vector<std::uint32_t> m_children;
};

} // namespace orvogen::sdf::sim::session
