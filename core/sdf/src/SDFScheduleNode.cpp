#include "orvogen/sdf/SDFScheduleNode.h"

#include "SDFSchedulerSupport.h"
#include "orvogen/Exceptions.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/gen/SDFVisitor.h"

#include <algorithm>

namespace orvogen::sdf {

namespace {

orvogen::model::Program* subprogramOf(const std::shared_ptr<Actor>& actor) {
    return actor ? actor->getModel() : nullptr;
}

} // namespace

SDFScheduleNode::SDFScheduleNode(Key, orvogen::model::Program* program, std::shared_ptr<Actor> actor,
                                 std::uint64_t count)
    : orvogen::model::ProgramRef(program, actor), m_actor(std::move(actor)), m_count(count) {}

std::shared_ptr<SDFScheduleNode> SDFScheduleNode::create(orvogen::model::Program* program,
                                                         std::uint64_t count) {
    return std::make_shared<SDFScheduleNode>(Key(), program, nullptr, count);
}

std::shared_ptr<SDFScheduleNode> SDFScheduleNode::create(const std::shared_ptr<Actor>& actor,
                                                         std::uint64_t count) {
    return std::make_shared<SDFScheduleNode>(Key(), subprogramOf(actor), actor, count);
}

void SDFScheduleNode::addActor(const std::shared_ptr<Actor>& actor, std::uint64_t count) {
    m_children.push_back(create(actor, count));
}

void SDFScheduleNode::addLoop(orvogen::model::Program* program, std::uint64_t count) {
    m_children.push_back(create(program, count));
}

void SDFScheduleNode::addChild(const std::shared_ptr<SDFScheduleNode>& node) {
    m_children.push_back(node);
}

void SDFScheduleNode::multiplyCount(std::uint64_t factor) {
    m_count = scheduling::checkedMultiply(m_count, factor);
}

void SDFScheduleNode::mergeSubSchedule(const SDFScheduleNode& other) {
    if (!m_children.empty() || m_actor)
        throw SDFCannotMergeSubSchedule(static_cast<unsigned int>(m_children.size()), m_actor);
    const std::uint64_t count = scheduling::checkedMultiply(m_count, other.m_count);
    m_children = other.m_children;
    m_count = count;
}

bool SDFScheduleNode::collapse() {
    if (m_children.empty())
        return false;
    const std::uint64_t count = m_children.front()->m_count;
    const bool sameCounts = std::all_of(m_children.begin(), m_children.end(),
                                        [count](const auto& child) { return child->m_count == count; });
    const bool loopsOnly =
        std::none_of(m_children.begin(), m_children.end(), [](const auto& child) { return child->m_actor; });
    if (!sameCounts || !(loopsOnly || m_children.size() == 1))
        return false;

    m_count = scheduling::checkedMultiply(m_count, count);
    Children aside;
    aside.swap(m_children);
    for (const std::shared_ptr<SDFScheduleNode>& child : aside)
        m_children.insert(m_children.end(), child->m_children.begin(), child->m_children.end());
    if (aside.size() == 1) {
        // An absorbed leaf makes this node a leaf that refers to its actor.
        m_actor = aside.front()->m_actor;
        setProgramRef(aside.front()->getProgramRef());
    }
    return true;
}

bool SDFScheduleNode::simplify() {
    bool changed = false;
    while (true) {
        if (collapse()) {
            changed = true;
            continue;
        }
        bool lastChanged = false;
        for (const std::shared_ptr<SDFScheduleNode>& child : m_children) {
            lastChanged = child->simplify();
            changed = changed || lastChanged;
        }
        // Only a change of the last child leads to another look at this node.
        if (!lastChanged)
            return changed;
    }
}

void SDFScheduleNode::decrementCounter() {
    if (m_counter == 0)
        throw NegativeScheduleCounter();
    --m_counter;
}

void SDFScheduleNode::acceptGenerator(orvoutil::gen::Generator& generator) {
    auto* visitor = dynamic_cast<gen::SDFVisitor*>(&generator);
    if (!visitor)
        throw gen::NoSDFVisitor();
    visitor->visitSDFScheduleNode(getPtr());
}

} // namespace orvogen::sdf
