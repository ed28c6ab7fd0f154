#pragma once

#include "orvoutil/gen/c/CIncludeContainer.h"
#include "util/unordered_map.h"
#include "util/unordered_set.h"

#include <functional>
#include <memory>
#include <string>

namespace orvogen::model {
class Variable;
}

namespace orvogen::sdf::gen::session {

// Per dataflow subprogram: the state variables of its block instances, whose
// values at generation time become the instances' default configuration, in
// one configuration set per block type specialisation, with the C includes
// those specialisations need. The includes are the container itself; an
// include whose text is held already is not added again.
class ConfigurationSession : public orvoutil::gen::c::CIncludeContainer {
public:
    // The state variables of one block instance, walked in the order they were
    // added; two sets compare by the identity of their variables.
    class VariableSet : public util::unordered_set<std::shared_ptr<orvogen::model::Variable>> {
    public:
        bool operator<(const VariableSet& other) const;
    };

    // One specialisation's instances: instance index to that instance's
    // variables, walked in the order the indices were added. Sets order by
    // name, then entry after entry by index and variables: the name makes the
    // order the same in every run, the entries tell apart sets that only
    // share a name.
    class ConfigurationSet : public util::unordered_map<unsigned, VariableSet, std::less<unsigned>> {
    public:
        explicit ConfigurationSet(std::string name) : m_name(std::move(name)) {}

        const std::string& getName() const { return m_name; }
        bool operator<(const ConfigurationSet& other) const;

    private:
        std::string m_name;
    };

    // Walked in the sets' order (begin to end), as both readers do.
    using ConfigurationSets = util::unordered_set<ConfigurationSet>;

    static std::shared_ptr<ConfigurationSession> create();

    // A set equal to one held already is not added again.
    void addConfigurationSet(const ConfigurationSet& set) { m_sets.insert(set); }
    const ConfigurationSets& getConfigurationSets() const { return m_sets; }

private:
    ConfigurationSets m_sets;
};

} // namespace orvogen::sdf::gen::session
