/*
 * Keeps bytes in a vector held by a read-only base, which the derived class opens for writing. The
 * base's own constructors are protected, so a buffer starts as a ByteArray and can be passed on
 * through a base reference.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zeb::core::memory {

// Read-only access to a sequence of bytes.
class ByteArrayConst {
public:
    std::size_t size() const { return m_bytes.size(); }
    bool isEmpty() const { return m_bytes.empty(); }
    const std::uint8_t* constData() const { return m_bytes.data(); }

    friend bool operator==(const ByteArrayConst&, const ByteArrayConst&) = default;

protected:
    ByteArrayConst() = default;
    explicit ByteArrayConst(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)) {}

    std::vector<std::uint8_t> m_bytes;
};

// An owned, resizable byte buffer.
class ByteArray : public ByteArrayConst {
public:
    ByteArray() = default;
    // Copies `count` bytes from `bytes`.
    ByteArray(const void* bytes, std::size_t count);
    ByteArray(std::size_t length, std::uint8_t fill);

    std::uint8_t* data() { return m_bytes.data(); }
    const std::uint8_t* data() const { return m_bytes.data(); }
    // Growing appends zero bytes and may move the buffer, so pointers taken earlier must be
    // fetched again.
    void resize(std::size_t length) { m_bytes.resize(length); }
};

} // namespace zeb::core::memory
