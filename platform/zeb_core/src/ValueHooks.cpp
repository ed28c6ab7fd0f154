/*
 * Keeps the process-wide tables of functions that convert, combine and compare values of other
 * types, and of friendly type names. The register functions of Converter and Math fill the tables,
 * and the find functions in detail read them by the exact held types. One shared mutex guards all
 * the tables: look-ups share it, a registration takes it alone. A missing function is reported as
 * null, a missing type name as typeid(void).
 */
#include "ValueHooks.h"

#include "Numeric.h"

#include <map>
#include <mutex>
#include <shared_mutex>
#include <tuple>

namespace zeb::core::variant {

namespace {

using TypePair = std::pair<std::type_index, std::type_index>;

// Registrations happen at start-up, look-ups from every thread afterwards.
struct HookTables {
    // Guards every map below; code that touches one of them must hold it.
    mutable std::shared_mutex mutex;
    std::map<std::type_index, std::string> names;
    // Keyed by target first, then source. Swapping the two would look up the opposite conversion.
    std::map<TypePair, Converter::ConvertFunction> conversions;
    std::map<std::tuple<Math::BinaryOperator, std::type_index, std::type_index>, Math::BinaryOperatorFunction>
        operators;
    std::map<std::tuple<Math::CompareOperator, std::type_index, std::type_index>, Math::CompareFunction>
        comparisons;
};

// A function-local static is built on first use, so registrations made by static initialisers in
// other sources find the tables ready.
HookTables& hookTables() {
    static HookTables tables;
    return tables;
}

template <class Table, class Key>
auto findHook(const Table& table, const Key& key) -> typename Table::mapped_type {
    std::shared_lock lock(hookTables().mutex);
    auto found = table.find(key);
    // The function is copied out while the lock is held and runs after its release, so a hook may
    // itself look up or register others without a deadlock.
    return found == table.end() ? nullptr : found->second;
}

template <class Table, class Key, class Value>
void registerHook(Table& table, const Key& key, const Value& value) {
    std::unique_lock lock(hookTables().mutex);
    // Registering the same key again replaces the earlier entry.
    table[key] = value;
}

} // namespace

namespace detail {

std::type_index heldType(const Variant& value) {
    return std::visit(
        [](const auto& held) -> std::type_index {
            using T = std::decay_t<decltype(held)>;
            // Strings and byte arrays are held through shared pointers, so the pointed-to type is
            // reported instead of the pointer. Their const does not matter, because typeid ignores
            // it. A Held value carries its own type along.
            if constexpr (std::is_same_v<T, std::monostate>)
                return typeid(void);
            else if constexpr (std::is_same_v<T, std::shared_ptr<const Held>>)
                return held->type;
            else if constexpr (std::is_same_v<T, std::shared_ptr<const std::string>> ||
                               std::is_same_v<T, std::shared_ptr<const memory::ByteArray>>)
                return typeid(typename T::element_type);
            else
                return typeid(T);
        },
        Access::storage(value));
}

Converter::ConvertFunction findConversion(std::type_index target, std::type_index source) {
    return findHook(hookTables().conversions, TypePair{target, source});
}

std::type_index typeOfFriendlyName(std::string_view name) {
    std::shared_lock lock(hookTables().mutex);
    // The map is keyed by type, so a search by name walks all of it. If two types share a name,
    // the first in type_index order wins.
    for (const auto& [type, registered] : hookTables().names) {
        if (registered == name)
            return type;
    }
    return typeid(void);
}

Math::BinaryOperatorFunction findOperator(Math::BinaryOperator op, std::type_index a, std::type_index b) {
    return findHook(hookTables().operators, std::tuple{op, a, b});
}

Math::CompareFunction findComparison(Math::CompareOperator op, std::type_index a, std::type_index b) {
    return findHook(hookTables().comparisons, std::tuple{op, a, b});
}

} // namespace detail

void Converter::registerFriendlyName(std::type_index type, const std::string& name) {
    registerHook(hookTables().names, type, name);
}

std::string Converter::friendlyName(std::type_index type) const {
    std::shared_lock lock(hookTables().mutex);
    auto found = hookTables().names.find(type);
    return found == hookTables().names.end() ? std::string() : found->second;
}

void Converter::registerConvertFunction(std::type_index target, std::type_index source,
                                        ConvertFunction function) {
    registerHook(hookTables().conversions, TypePair{target, source}, function);
}

void Math::registerBinaryOperator_i(BinaryOperator op, std::type_index a, std::type_index b,
                                    BinaryOperatorFunction function) {
    registerHook(hookTables().operators, std::tuple{op, a, b}, function);
}

void Math::registerCompare_i(CompareOperator op, std::type_index a, std::type_index b,
                             CompareFunction function) {
    registerHook(hookTables().comparisons, std::tuple{op, a, b}, function);
}

} // namespace zeb::core::variant
