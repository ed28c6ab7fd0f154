/*
 * Feeds the RTU state machines by direct calls in place of interrupts. receive() hands bytes to
 * the receiver, silence() ends the frame, poll() lets the slave handle it and drains the reply
 * into sent_, and takeSent() hands that over and leaves sent_ empty. The xMBRTU calls name no
 * port, so eMBInit must have been given this one first.
 */
#include "StreamPort.h"

#include "vn/modbus/mb.h"
#include "vn/modbus/mbrtu.h"

namespace modbus_testing {

const vn_mb_portOps_t StreamPort::operations_ = {
    &StreamPort::open,
    &StreamPort::enable,
    &StreamPort::putByte,
    &StreamPort::getByte,
    &StreamPort::startTimer,
    &StreamPort::stopTimer,
    &StreamPort::noCriticalSection,
    &StreamPort::noCriticalSection,
};

void StreamPort::receive(const Bytes& bytes) {
    for (const std::uint8_t byte : bytes) {
        // Tested for each byte, since the slave can switch the receiver off through enable() at
        // any point. The byte is stored before the call because the slave fetches it through
        // getByte().
        if (receiving_) {
            received_ = byte;
            xMBRTUReceiveFSM();
        }
    }
}

void StreamPort::silence() {
    if (timerRunning_) {
        xMBRTUTimerT35Expired();
    }
}

void StreamPort::poll() {
    eMBPoll();
    // Every reply is at most one frame long; the bound keeps a faulty
    // transmitter from looping forever.
    for (int taken = 0; transmitting_ && taken <= 256; ++taken) {
        // At most 257 calls, one more than a full 256-byte frame has bytes.
        xMBRTUTransmitFSM();
    }
}

Bytes StreamPort::takeSent() {
    Bytes sent;
    sent.swap(sent_);
    return sent;
}

Bytes StreamPort::exchange(const Bytes& frame) {
    receive(frame);
    silence();
    poll();
    return takeSent();
}

int8_t StreamPort::open(void* device, uint32_t baudRate, eMBParity parity, uint16_t silence_us) {
    auto* self = static_cast<StreamPort*>(device);
    self->baudRate_ = baudRate;
    self->parity_ = parity;
    self->silence_us_ = silence_us;
    return 0;
}

void StreamPort::enable(void* device, bool receive, bool transmit) {
    auto* self = static_cast<StreamPort*>(device);
    self->receiving_ = receive;
    self->transmitting_ = transmit;
}

void StreamPort::putByte(void* device, uint8_t byte) {
    static_cast<StreamPort*>(device)->sent_.push_back(byte);
}

uint8_t StreamPort::getByte(void* device) {
    return static_cast<StreamPort*>(device)->received_;
}

void StreamPort::startTimer(void* device) {
    static_cast<StreamPort*>(device)->timerRunning_ = true;
}

void StreamPort::stopTimer(void* device) {
    static_cast<StreamPort*>(device)->timerRunning_ = false;
}

void StreamPort::noCriticalSection(void*) {}

} // namespace modbus_testing
