#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace util {

// A sorted set that also remembers the order in which its elements were
// inserted.
template <class T, class Compare = std::less<T>, class Allocator = std::allocator<T>,
          class OrderAllocator = std::allocator<typename std::set<T, Compare, Allocator>::const_iterator>>
class unordered_set {
public:
    using set_type = std::set<T, Compare, Allocator>;
    using value_type = T;
    using size_type = typename set_type::size_type;
    using iterator = typename set_type::iterator;
    using const_iterator = typename set_type::const_iterator;
    // Visits the elements in insertion order; dereferenced it gives the
    // element's set iterator.
    using order_iterator = typename std::vector<const_iterator, OrderAllocator>::const_iterator;

    unordered_set() = default;
    unordered_set(const unordered_set& other) : m_set(other.m_set) { orderLike(other); }
    unordered_set(unordered_set&& other) noexcept = default;
    virtual ~unordered_set() = default;

    unordered_set& operator=(const unordered_set& other) {
        if (this != &other) {
            m_set = other.m_set;
            orderLike(other);
        }
        return *this;
    }
    unordered_set& operator=(unordered_set&& other) noexcept = default;

    std::pair<iterator, bool> insert(const T& value) {
        const std::pair<iterator, bool> result = m_set.insert(value);
        if (result.second)
            m_order.push_back(result.first);
        return result;
    }

    size_type erase(const T& value) {
        const const_iterator found = m_set.find(value);
        if (found == m_set.end())
            return 0;
        erase(found);
        return 1;
    }

    void erase(const_iterator position) {
        m_order.erase(std::find(m_order.begin(), m_order.end(), position));
        m_set.erase(position);
    }

    const_iterator find(const T& value) const { return m_set.find(value); }

    const_iterator begin() const { return m_set.begin(); }
    const_iterator end() const { return m_set.end(); }
    order_iterator beginInOrder() const { return m_order.begin(); }
    order_iterator endInOrder() const { return m_order.end(); }

    size_type size() const { return m_set.size(); }
    bool empty() const { return m_set.empty(); }

private:
    void orderLike(const unordered_set& other) {
        m_order.clear();
        m_order.reserve(other.m_order.size());
        for (const const_iterator& element : other.m_order)
            m_order.push_back(m_set.find(*element));
    }

    set_type m_set;
    std::vector<const_iterator, OrderAllocator> m_order;
};

} // namespace util
