/*
 * Holds the table of data types, reachable by id and by XML name, together with the type groups
 * and the type checker. One shared instance serves the process; init empties its types and done
 * also drops the groups. The two comparison operators look only at the types, not at groups or
 * conversions.
 */
#include "orvogen/model/TypeRegistry.h"

#include <set>

namespace orvogen::model {

TypeRegistry::TypeRegistry() = default;

TypeRegistry::~TypeRegistry() = default;

TypeRegistry& TypeRegistry::singleton() {
    static TypeRegistry instance;
    return instance;
}

void TypeRegistry::init() {
    singleton().clearTypes();
}

void TypeRegistry::done() {
    TypeRegistry& table = singleton();
    table.clearTypes();
    table.m_groups.clear();
}

// Assigning through the base class reference resets only the id and name tables; m_groups and
// m_typeChecker keep their contents.
void TypeRegistry::clearTypes() {
    static_cast<util::Registry<util::UniqueId<Type>, std::shared_ptr<Type>>&>(*this) = {};
}

void TypeRegistry::addType(const util::UniqueId<Type>& id, const util::XmlString& xmlId,
                           const std::shared_ptr<Type>& type) {
    add(id, xmlId, type);
}

std::shared_ptr<Type> TypeRegistry::getType(const util::XmlString& xmlId) const {
    return get(xmlId);
}

std::shared_ptr<Type> TypeRegistry::getType(const util::UniqueId<Type>& id) const {
    return get(id);
}

bool TypeRegistry::operator==(const TypeRegistry& other) const {
    if (size() != other.size())
        return false;
    for (auto entry = getByIdBegin(); entry != getByIdEnd(); ++entry) {
        const std::shared_ptr<Type> counterpart = other.get(entry->first);
        // Templates found under the same id still differ if their current specializations differ.
        if (!counterpart || counterpart->getId(false) != entry->second->getId(false))
            return false;
    }
    return true;
}

bool TypeRegistry::operator<(const TypeRegistry& other) const {
    if (size() != other.size())
        return size() < other.size();
    std::set<util::XmlString> names;
    for (auto entry = getByXmlIdBegin(); entry != getByXmlIdEnd(); ++entry)
        names.insert(entry->first);
    for (auto entry = other.getByXmlIdBegin(); entry != other.getByXmlIdEnd(); ++entry)
        names.insert(entry->first);
    // The set is sorted, so the first name that differs decides. For tables {A, B} and {A, C} the
    // loop stops at B: the first table has it, so the result is false, and with the operands
    // swapped it is true.
    for (const util::XmlString& name : names) {
        const std::shared_ptr<Type> mine = get(name);
        const std::shared_ptr<Type> theirs = other.get(name);
        if (!mine)
            return true;
        if (!theirs)
            return false;
        const util::UniqueId<Type> mineId = mine->getCurrentSpecializationId();
        const util::UniqueId<Type> theirsId = theirs->getCurrentSpecializationId();
        if (mineId != theirsId)
            return mineId < theirsId;
    }
    return false;
}

} // namespace orvogen::model
