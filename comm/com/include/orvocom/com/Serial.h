#pragma once

#include "orvocom/com/Com.h"
#include "orvocom/com/SerialIntf.h"

#include <memory>

namespace orvocom::com {

class SerialImpl;

// A port on a serial device (a terminal device: /dev/ttyUSB0, /dev/ttyS0, a
// pseudo-terminal's /dev/pts/3). A name that is not an absolute path
// (ttyUSB0) is a device in /dev. The device is held exclusively while open.
class Serial : public Com, public SerialIntf {
public:
    static std::shared_ptr<Serial> create(const char* name, const baudRate_t& baudRate,
                                          const dataBits_t& dataBits, const flowControl_t& flowControl,
                                          const parityMode_t& parityMode, const stopBits_t& stopBits,
                                          const bool& lowLatency, BlockedCallback blocked);

    // The port name of the serial device whose identifier is `identifier` or
    // lies below it ("USB", "USB\VID_10C4&PID_EA60", the same followed by
    // "\" and the device's serial number; any case), or of the device whose
    // product string is exactly `description`; the last one in name order.
    // An empty string when there is none. Allocated with malloc: the caller
    // releases it with free.
    static char* getDeviceByID(const char* identifier);
    static char* getDeviceByName(const char* description);

    void open() override;
    void close() override;
    std::uint32_t select(const bool& read, const bool& write, double timeout) override;
    std::uint32_t read(std::uint8_t* buffer, std::uint32_t length) override;
    std::uint32_t write(const std::uint8_t* buffer, std::uint32_t length) override;
    bool flush(const bool& receive, const bool& transmit) override;
    const char* getName() const override;

    baudRate_t getBaudRate() const override;
    void setBaudRate(const baudRate_t& baudRate) override;
    dataBits_t getDataBits() const override;
    void setDataBits(const dataBits_t& dataBits) override;
    flowControl_t getFlowControl() const override;
    void setFlowControl(const flowControl_t& flowControl) override;
    bool getLowLatency() const override;
    void setLowLatency(bool lowLatency) override;
    parityMode_t getParityMode() const override;
    void setParityMode(const parityMode_t& parityMode) override;
    stopBits_t getStopBits() const override;
    void setStopBits(const stopBits_t& stopBits) override;
    void setName(const char* name) override;

protected:
    // For a kind of serial port with an implementation of its own.
    explicit Serial(std::unique_ptr<SerialImpl> implementation);

    SerialImpl& serialImplementation() const;
};

} // namespace orvocom::com
