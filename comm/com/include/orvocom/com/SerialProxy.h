#pragma once

#include "orvocom/com/Serial.h"

#include <memory>

namespace orvocom::com {

// A serial port addressed by its target device rather than by a port name.
class SerialProxyIntf {
public:
    virtual const char* getTargetDevice() const = 0;
    virtual void setTargetDevice(const char* targetDevice) = 0;

protected:
    ~SerialProxyIntf() = default;
};

// The process-wide serial port that finds its device anew at each open: by
// identifier or product string (Serial::getDeviceByID, getDeviceByName).
class SerialProxy : public Serial, public SerialProxyIntf {
public:
    static std::shared_ptr<SerialProxy> singleton();

    const char* getTargetDevice() const override;
    void setTargetDevice(const char* targetDevice) override;

private:
    SerialProxy(const char* name, const baudRate_t& baudRate, const dataBits_t& dataBits,
                const flowControl_t& flowControl, const parityMode_t& parityMode, const stopBits_t& stopBits,
                const bool& lowLatency, BlockedCallback blocked);
};

} // namespace orvocom::com
