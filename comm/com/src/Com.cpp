/*
 * Forwards each port call to the one ComImpl that a Com owns, so callers need not know the kind of
 * device behind it. Nothing is checked or caught here: the implementation must not be null, and
 * its exceptions reach the caller as they are.
 */
#include "orvocom/com/Com.h"

#include "orvocom/com/ComImpl.h"

namespace orvocom::com {

Com::Com(std::unique_ptr<ComImpl> implementation) : m_implementation(std::move(implementation)) {}

// Defined where ComImpl is a complete type, which deleting it through unique_ptr requires.
Com::~Com() = default;

void Com::open() {
    m_implementation->open();
}

void Com::close() {
    m_implementation->close();
}

bool Com::isConnected() const {
    return m_implementation->isConnected();
}

std::uint32_t Com::select(const bool& read, const bool& write, double timeout) {
    return m_implementation->select(read, write, timeout);
}

std::uint32_t Com::read(std::uint8_t* buffer, std::uint32_t length) {
    return m_implementation->read(buffer, length);
}

std::uint32_t Com::write(const std::uint8_t* buffer, std::uint32_t length) {
    return m_implementation->write(buffer, length);
}

bool Com::flush(const bool& receive, const bool& transmit) {
    return m_implementation->flush(receive, transmit);
}

const char* Com::getName() const {
    return m_implementation->getName();
}

} // namespace orvocom::com
