/*
 * Reads the number at the start of a text and ignores whatever follows its digits. The two readers
 * differ in failure: one falls back to 0 and wraps, the other reports a missing or too large
 * number as an empty optional.
 */
#include "LeadingNumber.h"

#include <limits>

namespace zeb::cv {

namespace {

bool isLeadingSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view withoutLeadingSpace(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isLeadingSpace(text[i]))
        ++i;
    return text.substr(i);
}

} // namespace

std::int64_t leadingInteger(std::string_view text) {
    text = withoutLeadingSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Unsigned arithmetic: an overlong number wraps instead of overflowing.
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < text.size() && isDecimalDigit(text[i]); ++i)
        value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
    // Negation in two's complement without signed overflow: for "-5" the value 5 becomes 2^64 - 5,
    // which converts to -5.
    return static_cast<std::int64_t>(negative ? ~value + 1 : value);
}

std::optional<std::uint32_t> leadingUnsigned32(std::string_view text) {
    text = withoutLeadingSpace(text);
    if (text.empty() || !isDecimalDigit(text.front()))
        return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < text.size() && isDecimalDigit(text[i]); ++i) {
        value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
        // Checked after each digit, so the value is below 2^32 before the next multiplication and
        // cannot overflow 64 bits, however long the number is.
        if (value > std::numeric_limits<std::uint32_t>::max())
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

} // namespace zeb::cv
