#pragma once

#include <algorithm>
#include <boost/container/small_vector.hpp>
#include <cstddef>
#include <memory>
#include <unordered_map>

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
        if (m_index) {
            if (m_index->try_emplace(pointer, m_pointers.size()).second)
                m_pointers.push_back(pointer);
            return;
        }
        if (std::find(m_pointers.begin(), m_pointers.end(), pointer) != m_pointers.end())
            return;
        m_pointers.push_back(pointer);
        if (m_pointers.size() > indexedFrom)
            buildIndex();
    }

    void erase(T* pointer) {
        const std::size_t place = find(pointer);
        if (place == m_pointers.size())
            return;
        T* last = m_pointers.back();
        m_pointers[place] = last;
        m_pointers.pop_back();
        if (m_index) {
            m_index->erase(pointer);
            if (last != pointer)
                m_index->find(last)->second = place;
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
            const auto entry = m_index->find(pointer);
            return entry != m_index->end() ? entry->second : m_pointers.size();
        }
        return static_cast<std::size_t>(std::find(m_pointers.begin(), m_pointers.end(), pointer) -
                                        m_pointers.begin());
    }

    void buildIndex() {
        m_index = std::make_unique<std::unordered_map<T*, std::size_t>>();
        for (std::size_t place = 0; place < m_pointers.size(); ++place)
            m_index->emplace(m_pointers[place], place);
    }

    boost::container::small_vector<T*, 1> m_pointers;
    std::unique_ptr<std::unordered_map<T*, std::size_t>> m_index;
};

} // namespace util::observer
