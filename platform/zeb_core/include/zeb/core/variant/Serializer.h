#pragma once

#include <string>
#include <string_view>

#include "zeb/core/variant/Variant.h"

namespace zeb::core::variant {

// Reads and writes the text form of values (docs/values.md).
class Serializer {
public:
    static Serializer& singleton();

    // A value of the named type read from `text`. The empty value, with `ok` false,
    // when the name is no value type or the text is no value of it.
    Variant load(std::string_view text, std::string_view typeName, bool* ok = nullptr) const;

    // The text form of a value; the empty text for the empty value and for values
    // that have no text form.
    std::string save(const Variant& value) const;

private:
    Serializer() = default;
};

} // namespace zeb::core::variant
