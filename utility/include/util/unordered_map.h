#pragma once

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace util {

// Orders texts byte by byte after folding each byte with tolower, so that
// Path, PATH and path are one key.
struct case_insensitive_less {
    bool operator()(const std::string& first, const std::string& second) const {
        return std::lexicographical_compare(first.begin(), first.end(), second.begin(), second.end(),
                                            [](char a, char b) {
                                                return std::tolower(static_cast<unsigned char>(a)) <
                                                       std::tolower(static_cast<unsigned char>(b));
                                            });
    }
};

// A sorted map that also remembers the order in which its entries were
// created: lookups use the sorted side, writing a table back and merging use
// the insertion order, so that a file read and written again keeps its order.
template <class Key, class T, class Compare = case_insensitive_less,
          class Allocator = std::allocator<std::pair<const Key, T>>,
          class OrderAllocator = std::allocator<typename std::map<Key, T, Compare, Allocator>::iterator>>
class unordered_map {
public:
    using map_type = std::map<Key, T, Compare, Allocator>;
    using key_type = Key;
    using mapped_type = T;
    using value_type = typename map_type::value_type;
    using size_type = typename map_type::size_type;
    using iterator = typename map_type::iterator;
    using const_iterator = typename map_type::const_iterator;
    using reverse_iterator = typename map_type::reverse_iterator;
    using const_reverse_iterator = typename map_type::const_reverse_iterator;
    // Visits the entries in insertion order; dereferenced it gives the entry's
    // key-order iterator.
    using order_iterator = typename std::vector<iterator, OrderAllocator>::const_iterator;

    unordered_map() = default;
    unordered_map(const unordered_map& other) : m_map(other.m_map) { orderLike(other); }
    unordered_map(unordered_map&& other) noexcept = default;
    virtual ~unordered_map() = default;

    unordered_map& operator=(const unordered_map& other) {
        if (this != &other) {
            m_map = other.m_map;
            orderLike(other);
        }
        return *this;
    }
    unordered_map& operator=(unordered_map&& other) noexcept = default;

    iterator begin() { return m_map.begin(); }
    const_iterator begin() const { return m_map.begin(); }
    iterator end() { return m_map.end(); }
    const_iterator end() const { return m_map.end(); }
    reverse_iterator rbegin() { return m_map.rbegin(); }
    const_reverse_iterator rbegin() const { return m_map.rbegin(); }
    reverse_iterator rend() { return m_map.rend(); }
    const_reverse_iterator rend() const { return m_map.rend(); }

    order_iterator beginInOrder() const { return m_order.begin(); }
    order_iterator endInOrder() const { return m_order.end(); }

    iterator find(const Key& key) { return m_map.find(key); }
    const_iterator find(const Key& key) const { return m_map.find(key); }

    // A missing key is first inserted with a default value, at the end of the order.
    T& operator[](const Key& key) {
        const iterator found = m_map.find(key);
        if (found != m_map.end())
            return found->second;
        const iterator created = m_map.emplace(key, T()).first;
        m_order.push_back(created);
        return created->second;
    }

    // An existing key is left unchanged.
    std::pair<iterator, bool> insert(const value_type& value) {
        const std::pair<iterator, bool> result = m_map.insert(value);
        if (result.second)
            m_order.push_back(result.first);
        return result;
    }

    // A new entry goes just before the hint's entry in the insertion order, or
    // at its end when the hint is no entry.
    iterator insert(iterator hint, const value_type& value) {
        const size_type before = m_map.size();
        const iterator result = m_map.insert(hint, value);
        if (m_map.size() != before)
            m_order.insert(std::find(m_order.begin(), m_order.end(), hint), result);
        return result;
    }

    // Inserts the entries of an insertion-order range in the range's order;
    // keys already present are skipped.
    void insert(order_iterator first, order_iterator last) {
        for (; first != last; ++first)
            insert(value_type((*first)->first, (*first)->second));
    }

    void erase(iterator position) {
        m_order.erase(std::find(m_order.begin(), m_order.end(), position));
        m_map.erase(position);
    }

    void erase(iterator first, iterator last) {
        while (first != last)
            erase(first++);
    }

    size_type erase(const Key& key) {
        const iterator found = m_map.find(key);
        if (found == m_map.end())
            return 0;
        erase(found);
        return 1;
    }

    void erase(order_iterator position) { erase(iterator(*position)); }

    void erase(order_iterator first, order_iterator last) {
        const std::vector<iterator> designated(first, last);
        for (const iterator& position : designated)
            erase(position);
    }

    void clear() {
        m_order.clear();
        m_map.clear();
    }

    void swap(unordered_map& other) {
        m_map.swap(other.m_map);
        m_order.swap(other.m_order);
    }

    size_type size() const { return m_map.size(); }
    bool empty() const { return m_map.empty(); }

private:
    // Rebuilds the order list from another table's order, entry by entry by key.
    void orderLike(const unordered_map& other) {
        m_order.clear();
        m_order.reserve(other.m_order.size());
        for (const iterator& entry : other.m_order)
            m_order.push_back(m_map.find(entry->first));
    }

    map_type m_map;
    std::vector<iterator, OrderAllocator> m_order;
};

} // namespace util
