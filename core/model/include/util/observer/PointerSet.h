#pragma once

#include "util/observer/PlaceIndex.h"

#include <algorithm>
#include <boost/container/small_vector.hpp>
#include <cstddef>
#include <memory>
#include <span>

namespace util::observer {

// A set of pointers for the bookkeeping of subscriptions: most sets hold one
// pointer, kept in place, or a handful, searched in a vector; a few hold
// thousands (a program observing every block), which an index keeps O(1).
// Erasing moves the last pointer into the gap, so the order is no order to
// rely on.
template <class T> class PointerSet {
public:
    bool contains(T* pointer) const { return find(pointer) != m_pointers.size(); }
    bool empty() const { return m_pointers.empty(); }
    T* back() const { return m_pointers.back(); }

    void insert(T* pointer) {
        if (contains(pointer))
            return;
        m_pointers.push_back(pointer);
        if (m_index) {
            try {
                m_index->insert(pointer, m_pointers.size() - 1);
            } catch (...) {
                m_pointers.pop_back();
                throw;
            }
        } else if (m_pointers.size() > indexedFrom) {
            buildIndex();
        }
    }

    void erase(T* pointer) {
        const std::size_t place = find(pointer);
        if (place == m_pointers.size())
            return;
        T* last = m_pointers.back();
        m_pointers[place] = last;
        m_pointers.pop_back();
        if (m_index) {
            m_index->erase(pointer, place);
            if (last != pointer)
                m_index->move(last, m_pointers.size(), place);
        }
    }

    auto begin() const { return m_pointers.begin(); }
    auto end() const { return m_pointers.end(); }

private:
    // Above this many a linear search costs more than the index.
    static constexpr std::size_t indexedFrom = 16;

    std::size_t find(T* pointer) const {
        // An observer ending its subscriptions releases them from the back.
        if (!m_pointers.empty() && m_pointers.back() == pointer)
            return m_pointers.size() - 1;
        if (m_index) {
            const std::size_t place =
                m_index->find(pointer, std::span<T* const>(m_pointers.data(), m_pointers.size()));
            return place != PlaceIndex<T>::none ? place : m_pointers.size();
        }
        return static_cast<std::size_t>(std::find(m_pointers.begin(), m_pointers.end(), pointer) -
                                        m_pointers.begin());
    }

    void buildIndex() {
        auto index = std::make_unique<PlaceIndex<T>>(m_pointers.size());
        for (std::size_t place = 0; place < m_pointers.size(); ++place)
            index->insert(m_pointers[place], place);
        m_index = std::move(index);
    }

    boost::container::small_vector<T*, 1> m_pointers;
    std::unique_ptr<PlaceIndex<T>> m_index;
};

} // namespace util::observer
