#include "orvogen/gen/CLiteral.h"

#include "util/Exception.h"
#include "util/InQuotes.h"
#include "zeb/core/variant/Converter.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace orvogen::gen {

using zeb::core::variant::Type;
using zeb::core::variant::Variant;

namespace {

[[noreturn]] void refuseLiteral(const Variant& value, const char* why) {
    throw util::Exception("The value " + util::inQuotes(value.toString()) +
                          " cannot be written into C: " + why);
}

std::string realLiteral(const Variant& value, double real, const char* suffix) {
    if (std::isnan(real) || std::isinf(real))
        refuseLiteral(value, "C has no constant for it.");
    std::string text = value.toString();
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text + suffix;
}

// The most negative value of a signed type has no literal of its own in C:
// the minus applies to a positive constant that does not fit the type.
std::string signedLiteral(std::int64_t integer, const char* suffix) {
    if (integer == std::numeric_limits<std::int64_t>::min())
        return "(-9223372036854775807LL - 1)";
    if (integer == std::numeric_limits<std::int32_t>::min())
        return "(-2147483647 - 1)";
    return std::to_string(integer) + suffix;
}

} // namespace

std::string cStringLiteral(std::string_view text) {
    static const char octal[] = "01234567";
    std::string literal = "\"";
    char previous = '\0';
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        if (character == '"' || character == '\\') {
            literal += '\\';
            literal += character;
        } else if (character == '?' && previous == '?') {
            literal += "\\?"; // no trigraph
        } else if (byte < 0x20 || byte >= 0x7F) {
            // Three octal digits always, so a following digit is never taken in.
            literal += '\\';
            literal += octal[byte >> 6];
            literal += octal[(byte >> 3) & 7];
            literal += octal[byte & 7];
        } else {
            literal += character;
        }
        previous = character;
    }
    return literal + '"';
}

std::string cLiteral(const Variant& value) {
    switch (value.type()) {
    case Type::Bool:
        return value.toBool() ? "1" : "0";
    case Type::Int8:
    case Type::Int16:
    case Type::Int32:
        return signedLiteral(value.toInt64(), "");
    case Type::Int64:
        return signedLiteral(value.toInt64(), "LL");
    case Type::UInt8:
    case Type::UInt16:
    case Type::UInt32:
        return std::to_string(value.toUInt64()) + "u";
    case Type::UInt64:
        return std::to_string(value.toUInt64()) + "ULL";
    case Type::Float:
        return realLiteral(value, value.toDouble(), "f");
    case Type::Double:
        return realLiteral(value, value.toDouble(), "");
    case Type::String:
        return cStringLiteral(value.toString());
    case Type::Empty:
        refuseLiteral(value, "it is empty.");
    case Type::ByteArray:
        // The board lays out no byte array of its own: an empty one, such as
        // the frame a display block keeps for the PC, is the null pointer.
        if (value.toByteArray().isEmpty())
            return "0";
        break;
    case Type::Other:
        break;
    }
    refuseLiteral(value, "C has no constant of its type.");
}

std::string cLiteral(const Variant& value, std::string_view typeName) {
    // An empty value has no text to show: a default that did not read as its
    // type leaves one.
    if (value.isEmpty())
        throw util::Exception("It has no value, and C cannot hold an empty " +
                              util::inQuotes(std::string(typeName)) + " value.");
    bool ok = true;
    const Variant converted = zeb::core::variant::Converter::singleton().convert(value, typeName, &ok);
    if (!ok)
        throw util::Exception("The value " + util::inQuotes(value.toString()) + " is no " +
                              util::inQuotes(std::string(typeName)) + " value: it cannot be written into C.");
    return cLiteral(converted);
}

} // namespace orvogen::gen
