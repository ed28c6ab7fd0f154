#pragma once

#include "util/XmlString.h"

namespace orvogen::model {

// Whatever resolves data type names: the type table, a block type and an
// actor (each of the latter two asks its own types first, then the table).
template <class Id, class TypePtr> class TypeLookup {
public:
    TypeLookup() = default;
    TypeLookup(const TypeLookup&) = default;
    TypeLookup& operator=(const TypeLookup&) = default;
    virtual ~TypeLookup() = default;

    // Makes the type known under both ids.
    virtual void addType(const Id& id, const util::XmlString& xmlId, const TypePtr& type) = 0;
    // An empty pointer when the key is unknown.
    virtual TypePtr getType(const util::XmlString& xmlId) const = 0;
    virtual TypePtr getType(const Id& id) const = 0;
};

} // namespace orvogen::model
