#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <list>
#include <map>
#include <memory>
#include <utility>

namespace util {

// A sorted set that also remembers the order in which its elements were
// inserted. Every element knows its place in the insertion order, so that
// erasing one takes no search, however large the set.
template <class T, class Compare = std::less<T>, class Allocator = std::allocator<T>,
          class OrderAllocator = std::allocator<T>>
class unordered_set {
public:
    class const_iterator;

private:
    template <class Alloc, class Value>
    using rebound = typename std::allocator_traits<Alloc>::template rebind_alloc<Value>;
    using order_list = std::list<const_iterator, rebound<OrderAllocator, const_iterator>>;
    using place = typename order_list::iterator;
    using entry_map = std::map<T, place, Compare, rebound<Allocator, std::pair<const T, place>>>;

public:
    using value_type = T;
    using size_type = typename entry_map::size_type;
    // Visits the elements in ascending order.
    class const_iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;

        reference operator*() const { return m_entry->first; }
        pointer operator->() const { return &m_entry->first; }
        const_iterator& operator++() {
            ++m_entry;
            return *this;
        }
        const_iterator operator++(int) { return const_iterator(m_entry++); }
        const_iterator& operator--() {
            --m_entry;
            return *this;
        }
        const_iterator operator--(int) { return const_iterator(m_entry--); }
        bool operator==(const const_iterator& other) const = default;

    private:
        friend class unordered_set;

        explicit const_iterator(typename entry_map::const_iterator entry) : m_entry(entry) {}

        typename entry_map::const_iterator m_entry;
    };
    using iterator = const_iterator;
    // Visits the elements in insertion order; dereferenced it gives the
    // element's set iterator.
    using order_iterator = typename order_list::const_iterator;

    unordered_set() = default;
    unordered_set(const unordered_set& other) { insertInOrderOf(other); }
    unordered_set(unordered_set&& other) noexcept = default;
    virtual ~unordered_set() = default;

    unordered_set& operator=(const unordered_set& other) {
        if (this != &other) {
            clear();
            insertInOrderOf(other);
        }
        return *this;
    }
    unordered_set& operator=(unordered_set&& other) noexcept = default;

    // A new element goes to the end of the insertion order.
    std::pair<iterator, bool> insert(const T& value) {
        const auto [entry, inserted] = m_entries.try_emplace(value);
        if (inserted) {
            try {
                entry->second = m_order.insert(m_order.end(), const_iterator(entry));
            } catch (...) {
                m_entries.erase(entry);
                throw;
            }
        }
        return {const_iterator(entry), inserted};
    }

    size_type erase(const T& value) {
        const auto entry = m_entries.find(value);
        if (entry == m_entries.end())
            return 0;
        erase(const_iterator(entry));
        return 1;
    }

    void erase(const_iterator position) {
        m_order.erase(position.m_entry->second);
        m_entries.erase(position.m_entry);
    }

    const_iterator find(const T& value) const { return const_iterator(m_entries.find(value)); }

    const_iterator begin() const { return const_iterator(m_entries.begin()); }
    const_iterator end() const { return const_iterator(m_entries.end()); }
    order_iterator beginInOrder() const { return m_order.begin(); }
    order_iterator endInOrder() const { return m_order.end(); }

    size_type size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

private:
    void clear() {
        m_order.clear();
        m_entries.clear();
    }

    void insertInOrderOf(const unordered_set& other) {
        for (const const_iterator& element : other.m_order)
            insert(*element);
    }

    entry_map m_entries;
    order_list m_order;
};

} // namespace util
