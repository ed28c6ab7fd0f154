/*
 * Turns a value type into its C type name by looking its type name up in the type table, and keeps
 * the answer so that a repeated question costs only a map search.
 */
#include "CTypeNames.h"

#include "orvogen/model/Type.h"
#include "orvogen/model/TypeRegistry.h"
#include "util/Exception.h"
#include "util/InQuotes.h"

namespace orvogen::expr::gen::detail {

using zeb::core::variant::Type;

const std::string& CTypeNames::of(Type type) {
    auto entry = m_names.find(type);
    if (entry != m_names.end())
        return entry->second;
    const std::string name(zeb::core::variant::typeName(type));
    const auto tableType = orvogen::model::TypeRegistry::singleton().getType(util::XmlString(name));
    if (!tableType)
        throw util::Exception("The type table holds no type " + util::inQuotes(name) + ".");
    // The returned reference stays valid while further types are added, because a std::map does
    // not move its entries.
    return m_names.emplace(type, tableType->getCIdentifier()).first->second;
}

} // namespace orvogen::expr::gen::detail
