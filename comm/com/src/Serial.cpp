/*
 * Offers a serial port as a Com with line settings, passing port calls and settings alike to the
 * single SerialImpl that Com owns. That object keeps all the state. A changed setting or name is
 * only stored and reaches the device at the next open, so a port already open goes on with its old
 * ones.
 */
#include "orvocom/com/Serial.h"

#include "SerialImpl.h"

namespace orvocom::com {

Serial::Serial(std::unique_ptr<SerialImpl> implementation) : Com(std::move(implementation)) {}

std::shared_ptr<Serial> Serial::create(const char* name, const baudRate_t& baudRate,
                                       const dataBits_t& dataBits, const flowControl_t& flowControl,
                                       const parityMode_t& parityMode, const stopBits_t& stopBits,
                                       const bool& lowLatency, BlockedCallback blocked) {
    // The name is copied into a std::string and so must not be null.
    return std::shared_ptr<Serial>(new Serial(std::make_unique<SerialImpl>(
        name, baudRate, dataBits, flowControl, parityMode, stopBits, lowLatency, blocked)));
}

// The cast is unchecked; it holds because the constructor accepts nothing but a SerialImpl.
SerialImpl& Serial::serialImplementation() const {
    return static_cast<SerialImpl&>(implementation());
}

void Serial::open() {
    serialImplementation().open();
}

void Serial::close() {
    serialImplementation().close();
}

// The timeout is in seconds. Returns 1 once a byte has arrived, which the next read delivers
// first, and throws TimeoutException otherwise. With a blocked callback the wait is cut into 20 ms
// steps: 0.5 makes 25 attempts, with the callback run after each.
std::uint32_t Serial::select(const bool& read, const bool& write, double timeout) {
    return serialImplementation().select(read, write, timeout);
}

std::uint32_t Serial::read(std::uint8_t* buffer, std::uint32_t length) {
    return serialImplementation().read(buffer, length);
}

// May return less than length when the device stops taking data before the wait ends.
std::uint32_t Serial::write(const std::uint8_t* buffer, std::uint32_t length) {
    return serialImplementation().write(buffer, length);
}

bool Serial::flush(const bool& receive, const bool& transmit) {
    return serialImplementation().flush(receive, transmit);
}

// The pointer refers to the stored name, so a later setName can invalidate it.
const char* Serial::getName() const {
    return serialImplementation().getName();
}

baudRate_t Serial::getBaudRate() const {
    return serialImplementation().getBaudRate();
}

void Serial::setBaudRate(const baudRate_t& baudRate) {
    serialImplementation().setBaudRate(baudRate);
}

dataBits_t Serial::getDataBits() const {
    return serialImplementation().getDataBits();
}

void Serial::setDataBits(const dataBits_t& dataBits) {
    serialImplementation().setDataBits(dataBits);
}

flowControl_t Serial::getFlowControl() const {
    return serialImplementation().getFlowControl();
}

void Serial::setFlowControl(const flowControl_t& flowControl) {
    serialImplementation().setFlowControl(flowControl);
}

bool Serial::getLowLatency() const {
    return serialImplementation().getLowLatency();
}

void Serial::setLowLatency(bool lowLatency) {
    serialImplementation().setLowLatency(lowLatency);
}

parityMode_t Serial::getParityMode() const {
    return serialImplementation().getParityMode();
}

void Serial::setParityMode(const parityMode_t& parityMode) {
    serialImplementation().setParityMode(parityMode);
}

stopBits_t Serial::getStopBits() const {
    return serialImplementation().getStopBits();
}

void Serial::setStopBits(const stopBits_t& stopBits) {
    serialImplementation().setStopBits(stopBits);
}

void Serial::setName(const char* name) {
    serialImplementation().setName(name);
}

} // namespace orvocom::com
