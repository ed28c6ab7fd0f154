#include "plugin/upload/IntelHex.h"
#include "util/Exception.h"

#include <array>
#include <cstdint>

namespace plugin::upload {

namespace {

// Reads `digits` hexadecimal digits of `line` from `position`; the caller has
// checked that the line holds them.
unsigned hexField(const std::string& line, std::size_t position, std::size_t digits) {
    unsigned value = 0;
    for (std::size_t i = position; i < position + digits; ++i) {
        const char c = line[i];
        unsigned digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else {
            throw util::Exception("Hexadecimal digit expected.");
        }
        value = value * 16 + digit;
    }
    return value;
}

// What a record type without data of the image must look like.
struct AddressRecordRule {
    unsigned size;
    const char* offsetMessage;
    const char* sizeMessage;
};

// Indexed by record type; the data record (type 0) has no rule. Types 2, 3 and 5
// are written by GNU objcopy for ARM images.
const std::array<AddressRecordRule, 6> addressRecordRules = {{
    {0, nullptr, nullptr},
    {0, "Address unequal 0x0000 not implemented for 'End Of File' records.",
     "Size must be 0 for 'End Of File'."},
    {2, "Address must be 0x0000 for 'Extended Segment Address' records.",
     "Size must be 2 for 'Extended Segment Address' records."},
    {4, "Address must be 0x0000 for 'Start Segment Address' records.",
     "Size must be 4 for 'Start Segment Address' records."},
    {2, "Address must be 0x0000 for 'Extended Linear Address' records.",
     "Size must be 2 for 'Extended Linear Address Records'."},
    {4, "Address must be 0x0000 for 'Start Linear Address' records.",
     "Size must be 4 for 'Start Linear Address' records."},
}};

constexpr std::size_t minimumLineLength = 11; // start code, count, offset, type, checksum

} // namespace

IntelHex::Record::Record(const std::string& line, unsigned baseAddress) {
    if (line.size() < minimumLineLength) {
        throw util::Exception("Line to short.");
    }
    if (line[0] != ':') {
        throw util::Exception("Start code ':' expected.");
    }
    m_size = hexField(line, 1, 2);
    const std::size_t expectedLength = 2 * m_size + minimumLineLength;
    if (line.size() != expectedLength) {
        throw util::Exception("Illegal byte count: " + std::to_string(line.size()) + ". Expected " +
                              std::to_string(expectedLength) + " bytes.");
    }
    const unsigned offset = hexField(line, 3, 4);
    m_address = baseAddress + offset;

    const unsigned type = hexField(line, 7, 2);
    if (type >= addressRecordRules.size()) {
        throw util::Exception("Unsupported record type.");
    }
    if (type != Data) {
        const AddressRecordRule& rule = addressRecordRules[type];
        if (offset != 0) {
            throw util::Exception(rule.offsetMessage);
        }
        if (m_size != rule.size) {
            throw util::Exception(rule.sizeMessage);
        }
    }
    m_type = static_cast<Type>(type);
    // The board image's reader refuses such data too: its bytes would wrap
    // around to address 0.
    if (type == Data && std::uint64_t(baseAddress) + offset + m_size > (std::uint64_t(1) << 32)) {
        throw util::Exception("Data beyond the end of the 32-bit address space.");
    }

    unsigned sum = m_size + (offset >> 8) + (offset & 0xFF) + type;
    m_data.reserve(m_size);
    for (unsigned i = 0; i < m_size; ++i) {
        m_data.push_back(static_cast<unsigned char>(hexField(line, 9 + 2 * i, 2)));
        sum += m_data.back();
    }
    sum += hexField(line, 9 + 2 * m_size, 2);
    if ((sum & 0xFF) != 0) {
        throw util::Exception("Checksum error.");
    }
}

} // namespace plugin::upload
