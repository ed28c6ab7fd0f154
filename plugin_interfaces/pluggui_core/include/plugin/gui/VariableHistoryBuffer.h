#pragma once

#include "zeb/core/variant/Variant.h"

#include <cstdint>
#include <deque>
#include <memory>

namespace plugin::gui {

// The successive values of one variable collected between two refreshes of the
// GUI, oldest first, bounded by a maximum: a full buffer drops its oldest value
// for each new one.
class VariableHistoryBuffer {
public:
    // Walks from older to newer values.
    using iterator = std::deque<zeb::core::variant::Variant>::iterator;

    static std::shared_ptr<VariableHistoryBuffer> create(unsigned maxSize);

    VariableHistoryBuffer(const VariableHistoryBuffer&) = default;
    VariableHistoryBuffer& operator=(const VariableHistoryBuffer&) = default;
    ~VariableHistoryBuffer() = default;

    // Appends `value` as the newest value, first dropping the oldest when the
    // buffer is full; true when it was full. A buffer of maximum 0 keeps the
    // newest value only.
    bool insert(const zeb::core::variant::Variant& value);
    // Drops the oldest value, if any.
    void pop();
    // The oldest and the newest value; the buffer must not be empty.
    zeb::core::variant::Variant& first();
    zeb::core::variant::Variant& last();
    // Sets a new maximum, dropping the oldest values beyond it.
    void resize(unsigned maxSize);

    unsigned size() const { return static_cast<unsigned>(m_values.size()); }
    bool empty() const { return m_values.empty(); }
    unsigned maxSize() const { return m_maxSize; }

    // The oldest of the newest `count` values; the oldest value of all when
    // `count` is 0 or not smaller than the number of values.
    iterator begin(unsigned count);
    iterator end() { return m_values.end(); }
    static zeb::core::variant::Variant& elementFromIterator(iterator position) { return *position; }

private:
    explicit VariableHistoryBuffer(unsigned maxSize) : m_maxSize(maxSize) {}

    std::deque<zeb::core::variant::Variant> m_values;
    std::uint32_t m_maxSize;
};

} // namespace plugin::gui
