/*
 * Turns text into a value of a named type and a value back into text. load maps the type name to a
 * Type and picks the matching parser, whose result goes through loaded to set ok and build the
 * Variant. save leaves the work to the Converter and writes no type name, so the caller must keep
 * the type to load the text again.
 */
#include "zeb/core/variant/Serializer.h"

#include "TextForm.h"
#include "zeb/core/variant/Converter.h"

namespace zeb::core::variant {

namespace {

// T comes from the parser, so the Variant is built from exactly the type that was named. A failed
// parse gives an empty Variant.
template <class T>
Variant loaded(std::optional<T> parsed, bool* ok) {
    if (ok)
        *ok = parsed.has_value();
    return parsed ? Variant(std::move(*parsed)) : Variant();
}

} // namespace

Serializer& Serializer::singleton() {
    static Serializer instance;
    return instance;
}

Variant Serializer::load(std::string_view text, std::string_view typeName, bool* ok) const {
    std::optional<Type> type = typeFromName(typeName);
    // An unknown name is treated as Empty, which no text can be loaded into, so both end in the
    // refusal below.
    switch (type.value_or(Type::Empty)) {
    case Type::Bool:
        return loaded(text::parseBool(text), ok);
    case Type::Int8:
        return loaded(text::parseInteger<std::int8_t>(text), ok);
    case Type::UInt8:
        return loaded(text::parseInteger<std::uint8_t>(text), ok);
    case Type::Int16:
        return loaded(text::parseInteger<std::int16_t>(text), ok);
    case Type::UInt16:
        return loaded(text::parseInteger<std::uint16_t>(text), ok);
    case Type::Int32:
        return loaded(text::parseInteger<std::int32_t>(text), ok);
    case Type::UInt32:
        return loaded(text::parseInteger<std::uint32_t>(text), ok);
    case Type::Int64:
        return loaded(text::parseInteger<std::int64_t>(text), ok);
    case Type::UInt64:
        return loaded(text::parseInteger<std::uint64_t>(text), ok);
    case Type::Float:
        return loaded(text::parseReal<float>(text), ok);
    case Type::Double:
        return loaded(text::parseReal<double>(text), ok);
    case Type::String:
        // Any text is a valid string, so this case cannot fail to parse, even for empty text.
        return loaded(std::optional<std::string>(std::string(text)), ok);
    case Type::ByteArray:
        return loaded(text::parseHex(text), ok);
    case Type::Empty:
    case Type::Other:
        break;
    }
    if (ok)
        *ok = false;
    return Variant();
}

std::string Serializer::save(const Variant& value) const { return Converter::singleton().toString(value); }

} // namespace zeb::core::variant
