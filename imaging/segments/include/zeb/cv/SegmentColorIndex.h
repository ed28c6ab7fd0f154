#pragma once

#include <cstdint>
#include <string>

namespace zeb::cv {

// A set of byte values 0 to 255: the values one channel of a defined colour
// segment accepts.
class SegmentColorIndex {
public:
    static constexpr unsigned tableSize = 8;
    // The defined segments one segmenter's table tells apart.
    static constexpr unsigned maxDiffColorSegments = 32;

    bool at(unsigned char value) const { return (table[value / 32] >> (value % 32)) & 1u; }
    void set(unsigned char value, bool member);
    // Adds the other set's values.
    void merge(const SegmentColorIndex& other);

    // The text form: the 8 words, word 0 (values 0 to 31) first, each as 8
    // lower-case hexadecimal digits.
    std::string serialize() const;
    // Reads the text form; false, with the set unchanged, unless the text has
    // exactly 64 characters. A group's leading hexadecimal digits give its word.
    bool load(const std::string& text);

private:
    void clone(const SegmentColorIndex& other);
    static std::uint32_t hexToUint32(const char* digits);
    static std::string uint32toHex(std::uint32_t word);

    std::uint32_t table[tableSize] = {};
};

} // namespace zeb::cv
