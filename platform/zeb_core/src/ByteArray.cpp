/*
 * Fills a vector first and moves it into the base, which owns the storage.
 */
#include "zeb/core/memory/ByteArray.h"

namespace zeb::core::memory {

// `bytes` must be readable for `count` bytes.
ByteArray::ByteArray(const void* bytes, std::size_t count)
    : ByteArrayConst(std::vector<std::uint8_t>(static_cast<const std::uint8_t*>(bytes),
                                               static_cast<const std::uint8_t*>(bytes) + count)) {}

ByteArray::ByteArray(std::size_t length, std::uint8_t fill)
    : ByteArrayConst(std::vector<std::uint8_t>(length, fill)) {}

} // namespace zeb::core::memory
