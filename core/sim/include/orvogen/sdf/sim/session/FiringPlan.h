#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace orvogen::sdf {
class SDFScheduleNode;
}

namespace orvogen::sdf::sim::session {

struct ActorFiring;

// A program's schedule with every leaf resolved to what its firings touch,
// in one array, so that a period walks no tree of shared nodes and looks no
// actor up. Nodes that the schedule shares stay shared: the plan has one
// node per distinct schedule node, so it is never larger than the schedule.
struct FiringPlan {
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

    // The schedule the plan was made from, held so that its address cannot
    // come back for another one.
    std::shared_ptr<SDFScheduleNode> schedule;
    // The index generation the firings were taken from.
    std::uint64_t generation = 0;
    // The root is node 0.
    std::vector<Node> nodes;
    std::vector<std::uint32_t> children;
};

} // namespace orvogen::sdf::sim::session
