/*
 * Reads and writes booleans, reals and hex bytes as text. The parsers first trim blanks, then
 * accept or refuse the whole remaining text, with nullopt for a refusal. The formatters give one
 * fixed spelling: lower-case hex, and "nan" for a NaN of either sign.
 */
#include "TextForm.h"

#include <array>
#include <cctype>
#include <cmath>

namespace zeb::core::variant::text {

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter: std::tolower is undefined for negative values, which a plain char
        // above 0x7f can have.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

template <class R>
std::string formatRealValue(R value) {
    // Caught first because std::to_chars may add a sign or a payload to a NaN.
    if (std::isnan(value))
        return "nan";
    std::array<char, 64> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    // std::to_chars writes no terminating zero, so the length comes from the end pointer.
    return std::string(buffer.data(), result.ptr);
}

} // namespace

std::string_view trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    std::size_t begin = text.find_first_not_of(blanks);
    if (begin == std::string_view::npos)
        return {};
    std::size_t end = text.find_last_not_of(blanks);
    // The view points into the caller's text, which must outlive it. For "  ab " begin is 2 and
    // end is 3, so two characters remain.
    return text.substr(begin, end - begin + 1);
}

std::optional<bool> parseBool(std::string_view text) {
    text = trim(text);
    if (equalsIgnoringCase(text, "true") || text == "1")
        return true;
    if (equalsIgnoringCase(text, "false") || text == "0")
        return false;
    return std::nullopt;
}

std::optional<memory::ByteArray> parseHex(std::string_view text) {
    text = trim(text);
    if (text.size() % 2 != 0)
        return std::nullopt;
    memory::ByteArray bytes(text.size() / 2, 0);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Two digits make one byte, high half first: "ab" gives 10 * 16 + 11 = 171.
        int high = hexDigit(text[2 * i]);
        int low = hexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.data()[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return bytes;
}

std::string formatReal(double value) { return formatRealValue(value); }
std::string formatReal(float value) { return formatRealValue(value); }

std::string formatHex(const memory::ByteArrayConst& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string result;
    result.reserve(bytes.size() * 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        result += digits[bytes.constData()[i] >> 4];
        result += digits[bytes.constData()[i] & 0x0f];
    }
    return result;
}

} // namespace zeb::core::variant::text
