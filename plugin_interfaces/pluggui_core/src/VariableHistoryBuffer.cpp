#include "plugin/gui/VariableHistoryBuffer.h"

#include <cassert>

namespace plugin::gui {

using zeb::core::variant::Variant;

std::shared_ptr<VariableHistoryBuffer> VariableHistoryBuffer::create(unsigned maxSize) {
    return std::shared_ptr<VariableHistoryBuffer>(new VariableHistoryBuffer(maxSize));
}

bool VariableHistoryBuffer::insert(const Variant& value) {
    const bool full = m_values.size() >= m_maxSize;
    // A full buffer of one value, what nobody watches keeps, takes the new
    // value in place: popping and pushing would walk the deque through fresh
    // blocks of memory.
    if (full && m_values.size() == 1) {
        m_values.front() = value;
        return true;
    }
    if (full && !m_values.empty())
        m_values.pop_front();
    m_values.push_back(value);
    return full;
}

void VariableHistoryBuffer::pop() {
    if (!m_values.empty())
        m_values.pop_front();
}

Variant& VariableHistoryBuffer::first() {
    assert(!m_values.empty());
    return m_values.front();
}

Variant& VariableHistoryBuffer::last() {
    assert(!m_values.empty());
    return m_values.back();
}

void VariableHistoryBuffer::resize(unsigned maxSize) {
    while (m_values.size() > maxSize)
        m_values.pop_front();
    m_maxSize = maxSize;
}

VariableHistoryBuffer::iterator VariableHistoryBuffer::begin(unsigned count) {
    if (count == 0 || count >= m_values.size())
        return m_values.begin();
    return m_values.end() - count;
}

} // namespace plugin::gui
