#pragma once

#include "SerialImpl.h"
#include "orvocom/com/SerialProxy.h"

#include <functional>
#include <string>

namespace orvocom::com {

// The port name of a target device, empty when no device matches.
using SerialPortFinder = std::function<std::string(const std::string& targetDevice)>;

// A serial port that finds its device by the target at the first open after
// construction, a close or a change of target.
class SerialProxyImpl : public SerialImpl, public SerialProxyIntf {
public:
    SerialProxyImpl(const char* name, const baudRate_t& baudRate, const dataBits_t& dataBits,
                    const flowControl_t& flowControl, const parityMode_t& parityMode,
                    const stopBits_t& stopBits, const bool& lowLatency, BlockedCallback blocked,
                    SerialPortFinder findPort);

    void open() override;
    void close() override;

    const char* getTargetDevice() const override { return m_targetDevice.c_str(); }
    void setTargetDevice(const char* targetDevice) override;

private:
    const SerialPortFinder m_findPort;
    std::string m_targetDevice;
    std::string m_resolvedName;
};

// Finds a target as the system's serial devices describe it: by identifier,
// else by product string.
std::string findSystemSerialPort(const std::string& targetDevice);

} // namespace orvocom::com
