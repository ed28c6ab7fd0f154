#include "PtySlave.h"

#include "vn/modbus/mb.h"
#include "vn/modbus/mbrtu.h"

#include <poll.h>
#include <stdexcept>
#include <unistd.h>

namespace modbus_testing {

const vn_mb_portOps_t PtySlave::operations_ = {
    &PtySlave::open,       &PtySlave::enable,    &PtySlave::putByte,           &PtySlave::getByte,
    &PtySlave::startTimer, &PtySlave::stopTimer, &PtySlave::noCriticalSection, &PtySlave::noCriticalSection,
};

PtySlave::PtySlave() {
    if (eMBInit(MB_RTU, 1, &port_, 115200, MB_PAR_NONE) != MB_ENOERR || eMBEnable() != MB_ENOERR) {
        throw std::runtime_error("the slave did not start");
    }
    thread_ = std::thread([this] { serve(); });
    // The slave drops what arrives before its first silence, as a slave
    // switched on in the middle of a frame must; the peer waits for it.
    const auto limit = Clock::now() + std::chrono::seconds(5);
    while (!listening_ && Clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!listening_) {
        stop_ = true;
        thread_.join();
        throw std::runtime_error("the slave did not start listening");
    }
}

PtySlave::~PtySlave() {
    stop_ = true;
    thread_.join();
}

void PtySlave::serve() {
    while (!stop_) {
        while (transmitting_) {
            xMBRTUTransmitFSM();
        }
        // A short wait, so that the silence timer and the stop request are seen in time.
        pollfd ready{pty_.controller(), POLLIN, 0};
        if (poll(&ready, 1, 1) > 0 && (ready.revents & POLLIN)) {
            std::uint8_t bytes[512];
            const ssize_t n = read(pty_.controller(), bytes, sizeof bytes);
            for (ssize_t i = 0; i < n && receiving_; ++i) {
                received_ = bytes[i];
                xMBRTUReceiveFSM();
            }
        }
        if (silenceEnd_ && Clock::now() >= *silenceEnd_) {
            silenceEnd_.reset();
            xMBRTUTimerT35Expired();
            listening_ = true;
        }
        eMBPoll();
    }
}

int8_t PtySlave::open(void* device, uint32_t, eMBParity, uint16_t silence_us) {
    static_cast<PtySlave*>(device)->silence_ = std::chrono::microseconds(silence_us);
    return 0;
}

void PtySlave::enable(void* device, bool receive, bool transmit) {
    auto* self = static_cast<PtySlave*>(device);
    self->receiving_ = receive;
    self->transmitting_ = transmit;
}

void PtySlave::putByte(void* device, uint8_t byte) {
    auto* self = static_cast<PtySlave*>(device);
    // Counted before the peer can see it, so that a test that has the reply
    // reads a count that includes it. A byte the pseudo-terminal refuses is
    // lost, as on a line, and the peer notices.
    ++self->sent_;
    if (write(self->pty_.controller(), &byte, 1) != 1) {
        --self->sent_;
    }
}

uint8_t PtySlave::getByte(void* device) {
    return static_cast<PtySlave*>(device)->received_;
}

void PtySlave::startTimer(void* device) {
    auto* self = static_cast<PtySlave*>(device);
    self->silenceEnd_ = Clock::now() + self->silence_;
}

void PtySlave::stopTimer(void* device) {
    static_cast<PtySlave*>(device)->silenceEnd_.reset();
}

void PtySlave::noCriticalSection(void*) {}

} // namespace modbus_testing
