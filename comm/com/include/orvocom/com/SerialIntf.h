#pragma once

#include <cstdint>

// Line settings, as plain integers that stored configurations and callers
// use; a value outside the names is kept and given its fallback.
enum baudRate_t : int {
    BAUD_110 = 0,
    BAUD_300 = 1,
    BAUD_600 = 2,
    BAUD_1200 = 3,
    BAUD_2400 = 4,
    BAUD_4800 = 5,
    BAUD_9600 = 6,
    BAUD_14400 = 7,
    BAUD_19200 = 8,
    BAUD_38400 = 9,
    BAUD_57600 = 10,
    BAUD_115200 = 11,
    BAUD_128000 = 12,
    BAUD_256000 = 13,
    BAUD_CUSTOM = 14
};
enum dataBits_t : int { DATA_BITS_5 = 0, DATA_BITS_6 = 1, DATA_BITS_7 = 2, DATA_BITS_8 = 3 };
enum flowControl_t : int { FLOW_CONTROL_NONE = 0, FLOW_CONTROL_HARDWARE = 1, FLOW_CONTROL_SOFTWARE = 2 };
// Note the order: 1, not 0, means no parity.
enum parityMode_t : int { PARITY_EVEN = 0, PARITY_NONE = 1, PARITY_ODD = 2 };
enum stopBits_t : int { STOP_BITS_ONE = 0, STOP_BITS_TWO = 1 };

namespace orvocom::com {

// The line settings of a serial-like port beside its byte-stream operations.
// A setting takes effect at the next open.
class SerialIntf {
public:
    virtual void open() = 0;
    virtual void close() = 0;
    virtual std::uint32_t select(const bool& read, const bool& write, double timeout) = 0;
    virtual std::uint32_t read(std::uint8_t* buffer, std::uint32_t length) = 0;
    virtual std::uint32_t write(const std::uint8_t* buffer, std::uint32_t length) = 0;
    virtual bool flush(const bool& receive, const bool& transmit) = 0;
    virtual baudRate_t getBaudRate() const = 0;
    virtual void setBaudRate(const baudRate_t& baudRate) = 0;
    virtual dataBits_t getDataBits() const = 0;
    virtual void setDataBits(const dataBits_t& dataBits) = 0;
    virtual flowControl_t getFlowControl() const = 0;
    virtual void setFlowControl(const flowControl_t& flowControl) = 0;
    virtual bool getLowLatency() const = 0;
    virtual void setLowLatency(bool lowLatency) = 0;
    virtual parityMode_t getParityMode() const = 0;
    virtual void setParityMode(const parityMode_t& parityMode) = 0;
    virtual stopBits_t getStopBits() const = 0;
    virtual void setStopBits(const stopBits_t& stopBits) = 0;
    virtual const char* getName() const = 0;
    virtual void setName(const char* name) = 0;

protected:
    ~SerialIntf() = default;
};

} // namespace orvocom::com
