/*
 * Keeps the latest bytes in a circular buffer with one slot left free, so that equal positions
 * mean empty; it takes no lock, so its callers must.
 */
#include "orvocom/com/USBXpressRing.h"

namespace orvocom::com {

void USBXpressRing::append(const std::uint8_t* bytes, std::size_t count) {
    for (std::size_t index = 0; index < count; ++index) {
        m_bytes[m_write] = bytes[index];
        m_write = (m_write + 1) % m_bytes.size();
        // Full: the oldest byte gives way. Four slots hold three bytes.
        if (m_write == m_read)
            m_read = (m_read + 1) % m_bytes.size();
    }
}

std::size_t USBXpressRing::take(std::uint8_t* buffer, std::size_t length) {
    std::size_t taken = 0;
    for (; taken < length && m_read != m_write; ++taken) {
        buffer[taken] = m_bytes[m_read];
        m_read = (m_read + 1) % m_bytes.size();
    }
    return taken;
}

std::size_t USBXpressRing::size() const {
    return (m_write + m_bytes.size() - m_read) % m_bytes.size();
}

void USBXpressRing::clear() {
    m_read = m_write;
}

} // namespace orvocom::com
