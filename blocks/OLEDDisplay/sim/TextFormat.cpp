#include "blocks/display/TextFormat.h"

#include <algorithm>

namespace blocks::display {

namespace {

// Collects the text and drops what goes beyond the longest text.
class Output {
public:
    void put(char character) {
        if (m_text.size() < maximumTextLength)
            m_text += character;
    }
    void put(std::string_view text) {
        for (const char character : text)
            put(character);
    }
    void repeat(char character, std::size_t count) {
        for (std::size_t index = 0; index < count && m_text.size() < maximumTextLength; ++index)
            m_text += character;
    }
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

// One integer directive as it was read.
struct Directive {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alternate = false;
    bool zeros = false;
    std::size_t width = 0;
    bool hasPrecision = false;
    std::size_t precision = 0;
    char conversion = 0;
};

constexpr std::string_view flagCharacters = "-+ #0";
constexpr std::string_view conversions = "diuxXoc";

bool isDigit(char character) {
    return character >= '0' && character <= '9';
}

// A number of digits from `position` on. Widths and precisions beyond the
// longest text cannot change what is drawn, so larger numbers are held at a
// bound that keeps the same result and never overflows.
std::size_t readNumber(std::string_view format, std::size_t& position) {
    constexpr std::size_t bound = 4 * maximumTextLength;
    std::size_t number = 0;
    for (; position < format.size() && isDigit(format[position]); ++position)
        number = std::min(bound, number * 10 + static_cast<std::size_t>(format[position] - '0'));
    return number;
}

// Reads the directive after the '%' at `position`, which moves past what was
// read; false when it is no integer directive.
bool readDirective(std::string_view format, std::size_t& position, Directive& directive) {
    for (; position < format.size() && flagCharacters.find(format[position]) != std::string_view::npos;
         ++position) {
        switch (format[position]) {
        case '-':
            directive.left = true;
            break;
        case '+':
            directive.plus = true;
            break;
        case ' ':
            directive.space = true;
            break;
        case '#':
            directive.alternate = true;
            break;
        default:
            directive.zeros = true;
            break;
        }
    }
    directive.width = readNumber(format, position);
    if (position < format.size() && format[position] == '.') {
        ++position;
        directive.hasPrecision = true;
        directive.precision = readNumber(format, position);
    }
    if (position >= format.size())
        return false;
    directive.conversion = format[position++];
    return conversions.find(directive.conversion) != std::string_view::npos;
}

std::string digitsOf(unsigned long long magnitude, unsigned base, bool upper) {
    constexpr std::string_view lowerDigits = "0123456789abcdef";
    constexpr std::string_view upperDigits = "0123456789ABCDEF";
    std::string digits;
    for (; magnitude > 0; magnitude /= base)
        digits.insert(digits.begin(), (upper ? upperDigits : lowerDigits)[magnitude % base]);
    return digits;
}

// Writes `body` after `prefix` (sign or base prefix), padded to the width.
void pad(Output& output, const Directive& directive, std::string_view prefix, std::string_view body) {
    const std::size_t length = prefix.size() + body.size();
    const std::size_t padding = directive.width > length ? directive.width - length : 0;
    if (directive.left) {
        output.put(prefix);
        output.put(body);
        output.repeat(' ', padding);
    } else if (directive.zeros && !directive.hasPrecision && directive.conversion != 'c') {
        output.put(prefix);
        output.repeat('0', padding);
        output.put(body);
    } else {
        output.repeat(' ', padding);
        output.put(prefix);
        output.put(body);
    }
}

void formatValue(Output& output, const Directive& directive, std::int32_t value) {
    const char conversion = directive.conversion;
    if (conversion == 'c') {
        pad(output, directive, "", std::string(1, static_cast<char>(static_cast<unsigned char>(value))));
        return;
    }
    const bool isSigned = conversion == 'd' || conversion == 'i';
    const bool negative = isSigned && value < 0;
    const unsigned long long magnitude =
        isSigned ? (negative ? 0ULL - static_cast<unsigned long long>(static_cast<long long>(value))
                             : static_cast<unsigned long long>(value))
                 : static_cast<unsigned long long>(static_cast<std::uint32_t>(value));
    const unsigned base = conversion == 'o' ? 8 : (conversion == 'x' || conversion == 'X') ? 16 : 10;
    std::string digits = digitsOf(magnitude, base, conversion == 'X');
    // C's rules: the precision is the least number of digits (1 by default), and
    // a zero with precision 0 has none.
    const std::size_t leastDigits = directive.hasPrecision ? directive.precision : 1;
    if (digits.size() < leastDigits)
        digits.insert(0, leastDigits - digits.size(), '0');
    if (conversion == 'o' && directive.alternate && (digits.empty() || digits.front() != '0'))
        digits.insert(digits.begin(), '0');
    std::string prefix;
    if (negative)
        prefix = "-";
    else if (isSigned && directive.plus)
        prefix = "+";
    else if (isSigned && directive.space)
        prefix = " ";
    else if (directive.alternate && magnitude != 0 && base == 16)
        prefix = conversion == 'X' ? "0X" : "0x";
    pad(output, directive, prefix, digits);
}

} // namespace

std::string formatText(std::string_view format, std::span<const std::int32_t> values) {
    Output output;
    std::size_t next = 0;
    std::size_t position = 0;
    while (position < format.size()) {
        const std::size_t start = position;
        if (format[position++] != '%') {
            output.put(format[start]);
            continue;
        }
        if (position < format.size() && format[position] == '%') {
            ++position;
            output.put('%');
            continue;
        }
        Directive directive;
        if (readDirective(format, position, directive) && next < values.size())
            formatValue(output, directive, values[next++]);
        else
            output.put(format.substr(start, position - start));
    }
    return output.text();
}

} // namespace blocks::display
