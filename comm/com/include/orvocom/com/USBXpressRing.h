#pragma once

#include <cstdint>
#include <vector>

namespace orvocom::com {

// The bytes a bridge port received and nobody read yet. When full, the
// oldest are overwritten. Not locked: its owner orders the calls.
class USBXpressRing {
public:
    // One place stays free to tell a full ring from an empty one.
    static constexpr std::size_t capacity = 65534;

    void append(const std::uint8_t* bytes, std::size_t count);
    // Moves up to `length` of the oldest bytes into `buffer`; how many.
    std::size_t take(std::uint8_t* buffer, std::size_t length);
    std::size_t size() const;
    void clear();

private:
    std::vector<std::uint8_t> m_bytes = std::vector<std::uint8_t>(capacity + 1);
    std::size_t m_write = 0;
    std::size_t m_read = 0;
};

} // namespace orvocom::com
