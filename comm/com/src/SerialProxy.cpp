/*
 * Gives a serial port whose device is found from a target when it opens. The constructor installs
 * a SerialProxyImpl with findSystemSerialPort as its finder, and the target accessors reach that
 * implementation by a downcast.
 */
#include "orvocom/com/SerialProxy.h"

#include "SerialProxyImpl.h"

namespace orvocom::com {

SerialProxy::SerialProxy(const char* name, const baudRate_t& baudRate, const dataBits_t& dataBits,
                         const flowControl_t& flowControl, const parityMode_t& parityMode,
                         const stopBits_t& stopBits, const bool& lowLatency, BlockedCallback blocked)
    : Serial(std::make_unique<SerialProxyImpl>(name, baudRate, dataBits, flowControl, parityMode, stopBits,
                                               lowLatency, blocked, findSystemSerialPort)) {}

// Built on the first call and shared from then on, so a target set by one holder applies to the
// others too.
std::shared_ptr<SerialProxy> SerialProxy::singleton() {
    // The first serial port until a target is set and found.
    static const std::shared_ptr<SerialProxy> proxy(new SerialProxy(
        "/dev/ttyS0", BAUD_19200, DATA_BITS_8, FLOW_CONTROL_NONE, PARITY_NONE, STOP_BITS_ONE, true, nullptr));
    return proxy;
}

const char* SerialProxy::getTargetDevice() const {
    // The downcast holds because the constructor installs a SerialProxyImpl.
    return static_cast<const SerialProxyImpl&>(serialImplementation()).getTargetDevice();
}

void SerialProxy::setTargetDevice(const char* targetDevice) {
    static_cast<SerialProxyImpl&>(serialImplementation()).setTargetDevice(targetDevice);
}

} // namespace orvocom::com
