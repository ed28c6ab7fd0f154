/*
 * Supplies the shared system backend, built on first use over /sys and /dev, and default time-out
 * handling.
 */
#include "orvocom/com/USBXpressBackend.h"

#include "orvocom/com/USBXpressSystemBackend.h"

namespace orvocom::com {

std::shared_ptr<USBXpressBackend> USBXpressBackend::system() {
    static const auto backend = std::make_shared<USBXpressSystemBackend>("/sys", "/dev");
    return backend;
}

bool USBXpressBackend::setTimeouts(std::uint32_t readTimeout, std::uint32_t writeTimeout) {
    // Only stored here, for getTimeouts to return; a derived backend has to apply them itself.
    m_timeouts.read = readTimeout;
    m_timeouts.write = writeTimeout;
    return true;
}

bool USBXpressBackend::getTimeouts(std::uint32_t& readTimeout, std::uint32_t& writeTimeout) {
    readTimeout = m_timeouts.read;
    writeTimeout = m_timeouts.write;
    return true;
}

} // namespace orvocom::com
