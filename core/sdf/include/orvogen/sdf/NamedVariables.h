#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace orvogen::sdf {

// An actor's variables of one kind (its inputs, outputs or state variables):
// in declaration order, and in ascending name order for lookups by exact,
// case-sensitive name. The names are the variables' own (`getVarName`): a
// block holds a handful of variables, and a map would spend a node and a
// copy of the name on each.
template <class Variable> class NamedVariables {
    using Entries = std::vector<std::shared_ptr<Variable>>;
    using ByName = std::vector<std::shared_ptr<Variable>*>;

public:
    // Dereferenced, the declaration-order iterator gives the variable and the
    // name-order iterator a pointer to it.
    using order_iterator = typename Entries::const_iterator;
    using sorted_iterator = typename ByName::const_iterator;

    NamedVariables() = default;
    // The name order points into the declaration order, which a copy would
    // leave behind; a move takes both buffers along.
    NamedVariables(const NamedVariables&) = delete;
    NamedVariables& operator=(const NamedVariables&) = delete;
    NamedVariables(NamedVariables&&) noexcept = default;
    NamedVariables& operator=(NamedVariables&&) noexcept = default;

    void reserve(std::size_t count) {
        m_entries.reserve(count);
        m_byName.reserve(count);
    }

    // A variable named like one held already takes its place.
    void insert(const std::shared_ptr<Variable>& variable) {
        const auto place = lowerBound(variable->getVarName());
        if (isNamed(place, variable->getVarName())) {
            **place = variable;
            return;
        }
        const std::shared_ptr<Variable>* before = m_entries.data();
        m_entries.push_back(variable);
        if (m_entries.data() == before) {
            m_byName.insert(place, &m_entries.back());
            return;
        }
        // The entries moved: the name order is made again.
        m_byName.clear();
        for (std::shared_ptr<Variable>& entry : m_entries)
            m_byName.push_back(&entry);
        std::sort(m_byName.begin(), m_byName.end(), [](const auto* first, const auto* second) {
            return (*first)->getVarName() < (*second)->getVarName();
        });
    }

    // Empty when no variable has the name.
    std::shared_ptr<Variable> find(const std::string& name) const {
        const auto place = lowerBound(name);
        return isNamed(place, name) ? **place : nullptr;
    }

    bool contains(const std::string& name) const { return isNamed(lowerBound(name), name); }

    std::size_t size() const { return m_entries.size(); }

    order_iterator beginInOrder() const { return m_entries.begin(); }
    order_iterator endInOrder() const { return m_entries.end(); }
    sorted_iterator beginByName() const { return m_byName.begin(); }
    sorted_iterator endByName() const { return m_byName.end(); }

private:
    sorted_iterator lowerBound(const std::string& name) const {
        return std::lower_bound(
            m_byName.cbegin(), m_byName.cend(), name,
            [](const auto* entry, const std::string& key) { return (*entry)->getVarName() < key; });
    }

    bool isNamed(sorted_iterator place, const std::string& name) const {
        return place != m_byName.end() && (**place)->getVarName() == name;
    }

    Entries m_entries;
    ByName m_byName;
};

} // namespace orvogen::sdf
