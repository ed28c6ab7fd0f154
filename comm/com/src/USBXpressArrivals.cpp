/*
 * Polls the backend's device count on a timer and signals when the number differs from the last
 * one seen.
 */
#include "orvocom/com/USBXpressArrivals.h"

#include "orvocom/com/USBXpressBackend.h"

namespace orvocom::com {

USBXpressArrivals::USBXpressArrivals(std::shared_ptr<USBXpressBackend> backend, QObject* parent)
    : QObject(parent), m_backend(std::move(backend)) {
    // Taken before the timer starts, so devices already present raise no signal.
    m_count = count();
    connect(&m_timer, &QTimer::timeout, this, &USBXpressArrivals::on_timer_timeout);
    m_timer.start(intervalMilliseconds);
}

void USBXpressArrivals::on_timer_timeout() {
    const std::uint32_t now = count();
    if (now == m_count)
        return;
    m_count = now;
    emit arrivedOrRemoved();
}

std::uint32_t USBXpressArrivals::count() const {
    std::uint32_t devices = 0;
    // A failed query counts as no devices.
    if (!m_backend->deviceCount(devices))
        return 0;
    return devices;
}

} // namespace orvocom::com
