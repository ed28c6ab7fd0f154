#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <xercesc/dom/DOMElement.hpp>

#include "orvogen/model/Type.h"
#include "orvogen/model/TypeChecker.h"
#include "orvogen/model/TypeLookup.h"
#include "util/Registry.h"

namespace orvogen::model {

// A table of data types by id and by name, with named type groups and the
// conversion checker. The process-wide instance is the type table read from
// "types.xml"; actors and block types keep further instances as their own
// type maps. Nothing here locks: the table is filled at start-up and only read
// afterwards.
class TypeRegistry : public TypeLookup<util::UniqueId<Type>, std::shared_ptr<Type>>,
                     public util::Registry<util::UniqueId<Type>, std::shared_ptr<Type>> {
public:
    using GroupMemberSet = std::set<util::UniqueId<Type>>;
    // Members and default type (the null id when the group has none).
    using Group = std::pair<GroupMemberSet, util::UniqueId<Type>>;
    using GroupMap = std::map<util::XmlString, Group>;
    using const_group_iterator = GroupMap::const_iterator;
    using const_group_type_iterator = GroupMemberSet::const_iterator;

    TypeRegistry();
    // The checker owns its rules alone, and nothing copies a type map.
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;
    ~TypeRegistry() override;

    static TypeRegistry& singleton();
    // Empties the process-wide table's types; groups and checker stay.
    static void init();
    // Empties the process-wide table's types and groups; the checker stays.
    static void done();
    // Reads a type table file into the process-wide table. Parse and
    // validation errors and a missing or malformed width or signed flag throw
    // (what was registered before stays); bad names inside groups and
    // conversion rules are logged and skipped.
    static void loadTypes(const std::filesystem::path& file);

    // Refuses silently an id or a name that is registered already.
    void addType(const util::UniqueId<Type>& id, const util::XmlString& xmlId,
                 const std::shared_ptr<Type>& type) override;
    std::shared_ptr<Type> getType(const util::XmlString& xmlId) const override;
    std::shared_ptr<Type> getType(const util::UniqueId<Type>& id) const override;

    const TypeChecker& typeChecker() const { return m_typeChecker; }

    // In name order.
    const_group_iterator getGroupsBegin() const { return m_groups.begin(); }
    const_group_iterator getGroupsEnd() const { return m_groups.end(); }
    // The end iterator when no group has that exact name.
    const_group_iterator findGroup(const util::XmlString& name) const { return m_groups.find(name); }
    // In id order.
    const_group_type_iterator getGroupTypesBegin(const_group_iterator group) const {
        return group->second.first.begin();
    }
    const_group_type_iterator getGroupTypesEnd(const_group_iterator group) const {
        return group->second.first.end();
    }

    // Type maps are equal when they map the same ids to types that currently
    // stand for the same type.
    bool operator==(const TypeRegistry& other) const;
    bool operator!=(const TypeRegistry& other) const { return !(*this == other); }
    // Orders type maps by size, then by the current specializations of their
    // types in name order.
    bool operator<(const TypeRegistry& other) const;

private:
    void clearTypes();
    void loadGroup(const xercesc::DOMElement* group);

    GroupMap m_groups;
    TypeChecker m_typeChecker;
};

} // namespace orvogen::model
