#pragma once

#include <filesystem>
#include <vector>

#include "util/Registry.h"

namespace orvogen::model {

// A catalogue of loaded descriptions that knows how to load them. Look-ups of
// absent keys give empty pointers; duplicates are refused by a false result.
template <class Id, class Ptr> class Registry : public util::Registry<Id, Ptr> {
public:
    Registry() = default;
    Registry(const Registry&) = default;
    Registry& operator=(const Registry&) = default;
    virtual ~Registry() = default;

    // Loads the descriptions at `path` into the registry and, when `loaded` is
    // not null, appends what it loaded.
    virtual void loadTypes(const std::filesystem::path& path, std::vector<Ptr>* loaded) = 0;

    bool addType(const Id& id, const util::XmlString& xmlId, const Ptr& value) {
        return this->add(id, xmlId, value);
    }
    void removeType(const Id& id, const util::XmlString& xmlId) { this->remove(id, xmlId); }
    Ptr getType(const Id& id) const { return this->get(id); }
    Ptr getType(const util::XmlString& xmlId) const { return this->get(xmlId); }
};

} // namespace orvogen::model
