#pragma once

// Reading and writing the text forms of docs/values.md, shared by the converter
// and the serializer.

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "zeb/core/memory/ByteArray.h"

namespace zeb::core::variant::text {

std::string_view trim(std::string_view text);

std::optional<bool> parseBool(std::string_view text);
std::optional<memory::ByteArray> parseHex(std::string_view text);

// A whole text read as an integer of type I: decimal with an optional sign; out of
// range reads as nothing.
template <class I>
std::optional<I> parseInteger(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    if constexpr (std::is_unsigned_v<I>) {
        if (text.front() == '-')
            return std::nullopt;
    }
    I value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A whole text read as a float or double: decimal or exponent form, "inf", "nan".
template <class R>
std::optional<R> parseReal(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    R value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The shortest text that reads back to the same bits.
std::string formatReal(double value);
std::string formatReal(float value);
std::string formatHex(const memory::ByteArrayConst& bytes);

} // namespace zeb::core::variant::text
