#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

namespace orvogen::sim::session {

// Memory laid out beforehand for one object of a run, and the share of
// ownership that keeps it; an empty placement has none, and the object takes
// memory of its own. Lets a program's sessions lie in the order a period
// touches them (SessionArena).
class Placement {
public:
    Placement() = default;
    Placement(void* memory, std::size_t size, std::shared_ptr<const void> keeper)
        : m_memory(memory), m_size(size), m_keeper(std::move(keeper)) {}

    // Whether `size` bytes aligned to `alignment` fit.
    bool fits(std::size_t size, std::size_t alignment) const {
        return m_memory && size <= m_size && reinterpret_cast<std::uintptr_t>(m_memory) % alignment == 0;
    }
    void* memory() const { return m_memory; }
    const std::shared_ptr<const void>& keeper() const { return m_keeper; }

    // The object that `construct` makes (a placement new) in this memory
    // when it fits, else in memory of its own. In this memory the object's
    // last owner destroys it and lets the memory's share go.
    template <class T, class Construct> std::shared_ptr<T> make(Construct&& construct) const {
        if (fits(sizeof(T), alignof(T)))
            return std::shared_ptr<T>(construct(m_memory), [keeper = m_keeper](T* object) { object->~T(); });
        constexpr std::align_val_t alignment{alignof(T)};
        void* const own = ::operator new(sizeof(T), alignment);
        T* object = nullptr;
        try {
            object = construct(own);
        } catch (...) {
            ::operator delete(own, alignment);
            throw;
        }
        return std::shared_ptr<T>(object, [](T* made) {
            made->~T();
            ::operator delete(made, alignment);
        });
    }

private:
    void* m_memory = nullptr;
    std::size_t m_size = 0;
    std::shared_ptr<const void> m_keeper;
};

} // namespace orvogen::sim::session
