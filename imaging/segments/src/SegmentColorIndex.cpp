/*
 * Keeps a set of byte values as 256 bits in eight 32-bit words and converts it to and from
 * hexadecimal text. The words have a fixed width in the text, so loading finds them by position
 * alone, without separators.
 */
#include "zeb/cv/SegmentColorIndex.h"

#include <cstdio>

namespace zeb::cv {

namespace {

constexpr std::size_t kHexDigitsPerWord = 8;

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// Value 70, for example, is bit 6 of word 2.
void SegmentColorIndex::set(unsigned char value, bool member) {
    const std::uint32_t bit = std::uint32_t{1} << (value % 32);
    if (member)
        table[value / 32] |= bit;
    else
        table[value / 32] &= ~bit;
}

void SegmentColorIndex::merge(const SegmentColorIndex& other) {
    for (unsigned i = 0; i < tableSize; ++i)
        table[i] |= other.table[i];
}

std::string SegmentColorIndex::serialize() const {
    std::string text;
    text.reserve(tableSize * kHexDigitsPerWord);
    for (std::uint32_t word : table)
        text += uint32toHex(word);
    return text;
}

bool SegmentColorIndex::load(const std::string& text) {
    if (text.size() != tableSize * kHexDigitsPerWord)
        return false;
    SegmentColorIndex loaded;
    for (unsigned i = 0; i < tableSize; ++i)
        loaded.table[i] = hexToUint32(text.data() + i * kHexDigitsPerWord);
    clone(loaded);
    return true;
}

void SegmentColorIndex::clone(const SegmentColorIndex& other) {
    for (unsigned i = 0; i < tableSize; ++i)
        table[i] = other.table[i];
}

// Reads at most 8 characters, which fill the 32 bits exactly, and needs no terminator. The first
// other character ends the word without shifting in the rest: "1f00zz00" gives 0x1f00, and a group
// that starts with one gives 0.
std::uint32_t SegmentColorIndex::hexToUint32(const char* digits) {
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < kHexDigitsPerWord; ++i) {
        const int value = hexDigitValue(digits[i]);
        if (value < 0)
            break;
        word = (word << 4) | static_cast<std::uint32_t>(value);
    }
    return word;
}

std::string SegmentColorIndex::uint32toHex(std::uint32_t word) {
    // One more than the digits, for the terminating null that snprintf writes.
    char digits[kHexDigitsPerWord + 1];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(word));
    return digits;
}

} // namespace zeb::cv
