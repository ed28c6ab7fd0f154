#pragma once

#include "orvocom/modbus/ModbusIntf.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>

namespace orvocom::com {
class Com;
}

namespace orvocom::modbus {

// The master's transactions: a request framed with its CRC, then a reply
// received as it arrives and checked against the request (length, slave,
// function, byte count or echo, CRC) before any of it reaches the caller.
class ModbusImpl : public ModbusIntf {
public:
    explicit ModbusImpl(std::shared_ptr<com::Com> port);
    ModbusImpl(const ModbusImpl&) = delete;
    ModbusImpl& operator=(const ModbusImpl&) = delete;

    int readMultipleCoils(std::uint8_t slave, std::uint16_t start, std::uint16_t count,
                          std::int16_t* dest) override;
    int readMultipleInputs(std::uint8_t slave, std::uint16_t start, std::uint16_t count,
                           std::int16_t* dest) override;
    int readMultipleHoldingRegisters(std::uint8_t slave, std::uint16_t start, std::uint16_t count,
                                     std::int16_t* dest) override;
    int readMultipleInputRegisters(std::uint8_t slave, std::uint16_t start, std::uint16_t count,
                                   std::int16_t* dest) override;
    int writeSingleCoil(std::uint8_t slave, std::uint16_t address, std::int16_t value) override;
    int writeSingleHoldingRegister(std::uint8_t slave, std::uint16_t address, std::int16_t value) override;
    int writeMultipleCoils(std::uint8_t slave, std::uint16_t start, std::uint16_t count,
                           const std::int16_t* source) override;
    int writeMultipleHoldingRegisters(std::uint8_t slave, std::uint16_t start, std::uint16_t count,
                                      const std::int16_t* source) override;
    int open() override;
    void close() override;
    virtual ~ModbusImpl();

    std::shared_ptr<com::Com> com() const { return m_port; }

private:
    // A request, or a reply of at most MAX_PACKET_SIZE bytes; a request's CRC
    // is appended after its MAX_PACKET_SIZE bytes at most.
    using Frame = std::array<std::uint8_t, MAX_PACKET_SIZE + CHECKSUM_SIZE_RTU>;

    int readBits(std::uint8_t function, std::uint8_t slave, std::uint16_t start, std::uint16_t count,
                 std::int16_t* dest);
    int readRegisters(std::uint8_t function, std::uint8_t slave, std::uint16_t start, std::uint16_t count,
                      std::int16_t* dest, const char* tooManyWarning);
    int writeSingle(std::uint8_t function, std::uint8_t slave, std::uint16_t address, std::uint16_t value);

    // Sends the request of `length` bytes and evaluates the reply into `reply`.
    int transfer(Frame& request, std::size_t length, Frame& reply);
    int send(Frame& request, std::size_t length);
    int evaluate(const Frame& request, Frame& reply);
    // Receives the reply of `expected` bytes, or the shorter exception reply,
    // reading whatever has arrived after each wait.
    int receive(const Frame& request, std::size_t expected, Frame& reply, std::size_t& received);
    int waitForData(double seconds);
    bool checkCrc(const Frame& reply, std::size_t length);
    int exceptionResult(std::uint8_t code);
    void takeInitialByte();

    // Logs `text` as a warning when `code` is -1, discards what the port
    // holds in both directions, and answers `result`.
    int errorTreat(int code, const std::string& text, int result);

    static const char* const TAB_ERROR_MSG[SIZE_TAB_ERROR_MSG];

    std::shared_ptr<com::Com> m_port;
};

} // namespace orvocom::modbus
