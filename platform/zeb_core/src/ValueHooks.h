#pragma once

// The registered conversions and operations of values of other types.

#include "zeb/core/variant/Converter.h"
#include "zeb/core/variant/Math.h"

#include <typeindex>

namespace zeb::core::variant::detail {

// The type of the held value; typeid(void) for the empty value.
std::type_index heldType(const Variant& value);

Converter::ConvertFunction findConversion(std::type_index target, std::type_index source);
// The type registered under a friendly name; typeid(void) when there is none.
std::type_index typeOfFriendlyName(std::string_view name);
Math::BinaryOperatorFunction findOperator(Math::BinaryOperator op, std::type_index a, std::type_index b);
Math::CompareFunction findComparison(Math::CompareOperator op, std::type_index a, std::type_index b);

} // namespace zeb::core::variant::detail
