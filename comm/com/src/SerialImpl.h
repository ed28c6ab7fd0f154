#pragma once

#include "orvocom/com/ComImpl.h"
#include "SerialLine.h"
#include "orvocom/com/SerialIntf.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace orvocom::com {

// A serial device through its terminal file. Received data is awaited by a
// timed one-byte read whose byte is held back for the next read.
class SerialImpl : public ComImpl, public SerialIntf {
public:
    SerialImpl(const char* name, const baudRate_t& baudRate, const dataBits_t& dataBits,
               const flowControl_t& flowControl, const parityMode_t& parityMode, const stopBits_t& stopBits,
               const bool& lowLatency, BlockedCallback blocked);
    ~SerialImpl() override;

    void open() override;
    void close() override;
    std::uint32_t select(const bool& read, const bool& write, double timeout) override;
    std::uint32_t read(std::uint8_t* buffer, std::uint32_t length) override;
    std::uint32_t write(const std::uint8_t* buffer, std::uint32_t length) override;
    bool flush(const bool& receive, const bool& transmit) override;
    const char* getName() const override { return m_name.c_str(); }

    baudRate_t getBaudRate() const override { return m_baudRate; }
    void setBaudRate(const baudRate_t& baudRate) override;
    dataBits_t getDataBits() const override { return m_dataBits; }
    void setDataBits(const dataBits_t& dataBits) override;
    flowControl_t getFlowControl() const override { return m_flowControl; }
    void setFlowControl(const flowControl_t& flowControl) override;
    bool getLowLatency() const override { return m_lowLatency; }
    void setLowLatency(bool lowLatency) override { m_lowLatency = lowLatency; }
    parityMode_t getParityMode() const override { return m_parityMode; }
    void setParityMode(const parityMode_t& parityMode) override;
    stopBits_t getStopBits() const override { return m_stopBits; }
    void setStopBits(const stopBits_t& stopBits) override;
    void setName(const char* name) override { m_name = name; }

    // The terminal settings the next open applies.
    const SerialLine& line() const { return m_line; }

private:
    // Throws ComException with errno's text unless the device is open.
    void requireOpen() const;
    // Reads until `length` bytes arrived or `limit` passed; how many arrived.
    std::uint32_t readWithin(std::uint8_t* buffer, std::uint32_t length, std::chrono::milliseconds limit);
    // Drives the modem lines as the flow control wants them.
    void applyModemLines();

    std::string m_name;
    baudRate_t m_baudRate;
    dataBits_t m_dataBits;
    flowControl_t m_flowControl;
    parityMode_t m_parityMode;
    stopBits_t m_stopBits;
    bool m_lowLatency;
    SerialLine m_line;
    int m_device = -1;
    std::optional<std::uint8_t> m_heldByte;
    // How long a read waits for the bytes it asks for; a select leaves its
    // step here when it times out.
    std::chrono::milliseconds m_readTimeout;
};

} // namespace orvocom::com
