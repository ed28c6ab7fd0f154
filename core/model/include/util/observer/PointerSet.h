#pragma once

#include "util/PlaceIndex.h"

#include <algorithm>
#include <boost/container/small_vector.hpp>
#include <cstddef>
#include <memory>
#include <span>

namespace util::observer {

// A set of non-null pointers for the bookkeeping of subscriptions, in two
// words: most sets of a program hold no pointer or one, kept in place; a
// second one moves the set into a block of its own, searched while short,
// that holds a block's children or a few observers without a further
// allocation; a few sets hold thousands (a program observing every block),
// which an index keeps O(1). Erasing moves the last pointer into the gap, so
// the order is no order to rely on.
template <class T> class PointerSet {
public:
    bool contains(T* pointer) const { return find(pointer) != size(); }
    bool empty() const { return size() == 0; }
    T* back() const { return m_many ? m_many->pointers.back() : m_one; }

    void insert(T* pointer) {
        if (!m_many) {
            if (!m_one) {
                m_one = pointer;
            } else if (m_one != pointer) {
                auto many = std::make_unique<Many>();
                many->pointers.push_back(m_one);
                many->pointers.push_back(pointer);
                m_many = std::move(many);
                m_one = nullptr;
            }
            return;
        }
        Pointers& pointers = m_many->pointers;
        if (m_many->index) {
            const std::size_t place = pointers.size();
            if (m_many->index->insert(pointer, place, listOf(pointers)) != place)
                return;
            try {
                pointers.push_back(pointer);
            } catch (...) {
                m_many->index->erase(pointer, place);
                throw;
            }
            return;
        }
        if (contains(pointer))
            return;
        pointers.push_back(pointer);
        if (pointers.size() > indexedFrom)
            buildIndex();
    }

    void erase(T* pointer) {
        if (!m_many) {
            if (m_one == pointer)
                m_one = nullptr;
            return;
        }
        const std::size_t place = find(pointer);
        Pointers& pointers = m_many->pointers;
        if (place == pointers.size())
            return;
        T* last = pointers.back();
        pointers[place] = last;
        pointers.pop_back();
        if (m_many->index) {
            m_many->index->erase(pointer, place);
            if (last != pointer)
                m_many->index->move(last, pointers.size(), place);
        }
    }

    T* const* begin() const { return m_many ? m_many->pointers.data() : &m_one; }
    T* const* end() const { return begin() + size(); }

private:
    // Above this many a linear search costs more than the index.
    static constexpr std::size_t indexedFrom = 16;

    // A block's children (its connectors and state variables) and the
    // observers of a block fit in place.
    static constexpr std::size_t inPlace = 6;
    using Pointers = boost::container::small_vector<T*, inPlace>;

    // A set that once held two pointers keeps its block.
    struct Many {
        Pointers pointers;
        std::unique_ptr<PlaceIndex> index;
    };

    static std::span<T* const> listOf(const Pointers& pointers) { return {pointers.data(), pointers.size()}; }

    std::size_t size() const { return m_many ? m_many->pointers.size() : (m_one ? 1 : 0); }

    // The pointer's place, or the size when it is not in the set.
    std::size_t find(T* pointer) const {
        if (!m_many)
            return m_one && m_one == pointer ? 0 : size();
        const Pointers& pointers = m_many->pointers;
        // An observer ending its subscriptions releases them from the back.
        if (!pointers.empty() && pointers.back() == pointer)
            return pointers.size() - 1;
        if (m_many->index) {
            const std::size_t place = m_many->index->find(pointer, listOf(pointers));
            return place != PlaceIndex::none ? place : pointers.size();
        }
        return static_cast<std::size_t>(std::find(pointers.begin(), pointers.end(), pointer) -
                                        pointers.begin());
    }

    void buildIndex() {
        const Pointers& pointers = m_many->pointers;
        auto index = std::make_unique<PlaceIndex>(pointers.size());
        for (std::size_t place = 0; place < pointers.size(); ++place)
            index->insert(pointers[place], place, listOf(pointers));
        m_many->index = std::move(index);
    }

    // The only pointer while the set has no block of its own; null for none.
    T* m_one = nullptr;
    std::unique_ptr<Many> m_many;
};

} // namespace util::observer
