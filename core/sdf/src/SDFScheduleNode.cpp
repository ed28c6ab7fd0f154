#include "orvogen/sdf/SDFScheduleNode.h"

#include "SDFSchedulerSupport.h"
#include "orvogen/Exceptions.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/gen/SDFVisitor.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <new>
#include <utility>

namespace orvogen::sdf {

namespace {

orvogen::model::Program* subprogramOf(const std::shared_ptr<Actor>& actor) {
    return actor ? actor->getModel() : nullptr;
}

// The memory of a known number of equal allocations, taken one after the
// other and given back all at once, when the last of them and the maker
// (who holds it from the start) have given theirs back.
class NodeBlock {
public:
    explicit NodeBlock(std::size_t allocations) : m_left(allocations) {}
    NodeBlock(const NodeBlock&) = delete;
    NodeBlock& operator=(const NodeBlock&) = delete;
    ~NodeBlock() { ::operator delete(m_memory); }

    // The first allocation sizes the block; the plain allocation's
    // alignment is enough for any of them.
    void* take(std::size_t bytes, std::size_t alignment) {
        const std::size_t size = (bytes + alignment - 1) / alignment * alignment;
        if (!m_memory) {
            m_memory = static_cast<std::byte*>(::operator new(size * m_left));
            m_next = m_memory;
        }
        if (m_left == 0)
            throw std::bad_alloc();
        --m_left;
        m_holders.fetch_add(1, std::memory_order_relaxed);
        return std::exchange(m_next, m_next + size);
    }

    // An allocation or the maker gives its share back; nodes may go on any thread.
    void release() {
        if (m_holders.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }

private:
    std::byte* m_memory = nullptr;
    std::byte* m_next = nullptr;
    std::size_t m_left;
    std::atomic<std::size_t> m_holders{1};
};

// Hands out a block's memory; the allocations, not the copies, keep it.
template <class T> class BlockAllocator {
public:
    using value_type = T;

    explicit BlockAllocator(NodeBlock* block) : m_block(block) {}
    template <class U> BlockAllocator(const BlockAllocator<U>& other) : m_block(other.block()) {}

    T* allocate(std::size_t count) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        return static_cast<T*>(m_block->take(count * sizeof(T), alignof(T)));
    }
    void deallocate(T*, std::size_t) noexcept { m_block->release(); }

    NodeBlock* block() const { return m_block; }
    template <class U> bool operator==(const BlockAllocator<U>& other) const { return m_block == other.block(); }

private:
    NodeBlock* m_block;
};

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

void SDFScheduleNode::addActors(std::span<const Leaf> leaves) {
    if (leaves.empty())
        return;
    // The maker's share goes when the leaves are made, or when making one fails.
    const std::unique_ptr<NodeBlock, void (*)(NodeBlock*)> block(new NodeBlock(leaves.size()),
                                                                 [](NodeBlock* made) { made->release(); });
    const BlockAllocator<SDFScheduleNode> allocator(block.get());
    m_children.reserve(m_children.size() + leaves.size());
    // The actors of a large program lie all over memory: a batch's
    // subprograms are read in a loop of loads alone, whose waits for memory
    // overlap, before the batch's leaves are made.
    constexpr std::size_t batch = 32;
    std::array<orvogen::model::Program*, batch> programs{};
    for (std::size_t first = 0; first < leaves.size(); first += batch) {
        const std::span<const Leaf> part = leaves.subspan(first, std::min(batch, leaves.size() - first));
        for (std::size_t at = 0; at < part.size(); ++at)
            programs[at] = subprogramOf(*part[at].actor);
        for (std::size_t at = 0; at < part.size(); ++at)
            m_children.push_back(std::allocate_shared<SDFScheduleNode>(allocator, Key(), programs[at],
                                                                       *part[at].actor, part[at].count));
    }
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
