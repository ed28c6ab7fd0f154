#pragma once

#include <atomic>
#include <compare>
#include <cstdint>
#include <functional>
#include <string>

namespace util {

// A process-unique number per kind T of object. Each kind has its own
// counter; number 0 is the kind's null id, which no drawn id ever equals.
template <class T>
class UniqueId {
public:
    // Draws the kind's next number; safe on any thread.
    UniqueId() : m_value(s_counter.fetch_add(1, std::memory_order_relaxed)) {}
    // The id of a known number (for example one kept outside the process
    // structures); the counter is not touched.
    explicit constexpr UniqueId(std::uint32_t value) : m_value(value) {}

    auto operator<=>(const UniqueId& other) const = default;

    unsigned int value() const { return m_value; }
    bool isValid() const { return *this != nullId; }
    // "null" for the null id, otherwise the number in decimal.
    std::string toString() const { return isValid() ? std::to_string(m_value) : "null"; }

    static const UniqueId nullId;

private:
    std::uint32_t m_value;

    inline static std::atomic<std::uint32_t> s_counter{1};
};

template <class T>
const UniqueId<T> UniqueId<T>::nullId{0u};

} // namespace util

// Ids key hashed tables by their number.
template <class T>
struct std::hash<util::UniqueId<T>> {
    std::size_t operator()(const util::UniqueId<T>& id) const noexcept {
        return std::hash<std::uint32_t>{}(id.value());
    }
};
