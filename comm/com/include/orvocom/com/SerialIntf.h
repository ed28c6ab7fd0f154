#pragma once

#include <cstdint>

// Line settings of a serial-type port (serial device or USB bridge), as plain
// numbers that configuration files store.

enum baudRate_t : int {
    BAUD_110,
    BAUD_300,
    BAUD_600,
    BAUD_1200,
    BAUD_2400,
    BAUD_4800,
    BAUD_9600,
    BAUD_14400,
    BAUD_19200,
    BAUD_38400,
    BAUD_57600,
    BAUD_115200,
    BAUD_128000,
    BAUD_256000,
    // A rate of the USB bridge's own; a serial device ignores it.
    BAUD_CUSTOM
};

enum dataBits_t : int { DATA_BITS_5, DATA_BITS_6, DATA_BITS_7, DATA_BITS_8 };

// Hardware: RTS/CTS (and DTR/DSR where the device has it); software: XON/XOFF.
enum flowControl_t : int { FLOW_CONTROL_NONE, FLOW_CONTROL_HARDWARE, FLOW_CONTROL_SOFTWARE };

// Note the order: 1, not 0, is no parity.
enum parityMode_t : int { PARITY_EVEN, PARITY_NONE, PARITY_ODD };

enum stopBits_t : int { STOP_BITS_ONE, STOP_BITS_TWO };

namespace orvocom::com {

// The byte-stream operations and line settings of a serial-type port. A
// setter only records the value: the device receives it at the next open.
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
