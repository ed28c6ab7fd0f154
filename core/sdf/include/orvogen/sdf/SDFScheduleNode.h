#pragma once

#include "orvogen/model/ProgramRef.h"
#include "orvoutil/gen/Generatable.h"
#include "util/SharedForThisEnabled.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace orvogen::sdf {

class Actor;

// One node of a schedule tree. A leaf fires its actor `count` times in a row;
// a loop node runs its children in order, the whole sequence `count` times. A
// node with an actor is always run as a leaf, whatever its children. A loop
// node refers from the subprogram it was made for to no program, a leaf from
// its actor's subprogram to the actor. Counts have 64 bits; every product of
// counts is checked and throws orvogen::SDFScheduleOverflow beyond them.
class SDFScheduleNode : public orvoutil::gen::Generatable,
                        public util::SharedForThisEnabled<SDFScheduleNode>,
                        public orvogen::model::ProgramRef {
public:
    using Children = std::vector<std::shared_ptr<SDFScheduleNode>>;

    // A loop node without children.
    static std::shared_ptr<SDFScheduleNode> create(orvogen::model::Program* program, std::uint64_t count);
    // A leaf; a count of 0 is valid and fires nothing.
    static std::shared_ptr<SDFScheduleNode> create(const std::shared_ptr<Actor>& actor, std::uint64_t count);

    void addActor(const std::shared_ptr<Actor>& actor, std::uint64_t count);
    // A leaf to append: its actor, which the caller holds meanwhile, and its count.
    struct Leaf {
        const std::shared_ptr<Actor>* actor;
        std::uint64_t count;
    };
    // Appends a leaf per entry, in order, as addActor does; the leaves lie in
    // one piece of memory, which lives as long as any of them, so that a
    // schedule of many leaves costs no allocation per leaf.
    void addActors(std::span<const Leaf> leaves);
    void addLoop(orvogen::model::Program* program, std::uint64_t count);
    // Appends the node itself, not a copy: trees may share nodes.
    void addChild(const std::shared_ptr<SDFScheduleNode>& node);

    std::shared_ptr<Actor> getActor() const { return m_actor; }
    void clearActor() { m_actor.reset(); }
    std::uint64_t getCount() const { return m_count; }
    void multiplyCount(std::uint64_t factor);
    const Children& getChildren() const { return m_children; }

    // Takes over the children of `other` (the same nodes) and multiplies the
    // count by its count; only an empty loop node may, otherwise
    // orvogen::SDFCannotMergeSubSchedule and nothing changes.
    void mergeSubSchedule(const SDFScheduleNode& other);
    // Folds children of equal counts into this node, (X)^n (Y)^n into
    // (X Y)^n, and a single leaf child into this node; returns whether
    // anything changed.
    bool simplify();

    // The run counter of a simulated run: set to the count before the node
    // is run, decremented once per repetition; orvogen::NegativeScheduleCounter
    // when it is already 0.
    std::uint64_t getCounter() const { return m_counter; }
    void resetCounter() { m_counter = m_count; }
    void decrementCounter();

    // Hands the node to the generator's visitSDFScheduleNode, which decides
    // about the children; orvogen::sdf::gen::NoSDFVisitor for a generator
    // that is no SDFVisitor.
    void acceptGenerator(orvoutil::gen::Generator& generator) override;

private:
    // Lets only create make nodes, in one allocation with their owner.
    struct Key {
        explicit Key() = default;
    };

public:
    SDFScheduleNode(Key, orvogen::model::Program* program, std::shared_ptr<Actor> actor, std::uint64_t count);

private:
    // Folds the children into this node when they allow it.
    bool collapse();

    std::shared_ptr<Actor> m_actor;
    std::uint64_t m_count;
    std::uint64_t m_counter = 0;
    Children m_children;
};

} // namespace orvogen::sdf
