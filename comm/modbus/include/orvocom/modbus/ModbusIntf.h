#pragma once

#include <cstdint>

namespace orvocom::modbus {

// The Modbus RTU master's transfers and the limits and result codes they share.
// Every transfer blocks until it ends and answers with a value count, or with 0
// or one of the negative codes below; the cause goes to the log as a warning.
// Not deleted through: the facade and the implementation add the destructor.
class ModbusIntf {
public:
    static constexpr int MAX_READ_HOLD_REGS = 100;
    static constexpr int MAX_READ_INPUT_REGS = 100;
    static constexpr int MAX_WRITE_REGS = 100;
    static constexpr int MAX_WRITE_COILS = 800;
    static constexpr int MAX_PACKET_SIZE = 261;
    // Seconds to wait for the first byte of a reply, and for each further one.
    static constexpr int TIME_OUT_BEGIN_OF_TRAME = 1;
    static constexpr int TIME_OUT_END_OF_TRAME = 1;
    // Seconds for the whole reply after its first byte: a slave that sends a
    // byte just within each byte's time-out must not hold a transfer for
    // minutes. The longest packet takes 2.2 s even at 1200 baud.
    static constexpr int TIME_OUT_REST_OF_TRAME = 3;
    static constexpr int HEADER_LENGTH_RTU = 0;
    static constexpr int PRESET_QUERY_SIZE_RTU = 6;
    static constexpr int CHECKSUM_SIZE_RTU = 2;
    static constexpr int SIZE_TAB_ERROR_MSG = 12;

    // An exception reply of the slave yields its code negated.
    static constexpr int ILLEGAL_FUNCTION = -1;
    static constexpr int ILLEGAL_DATA_ADDRESS = -2;
    static constexpr int ILLEGAL_DATA_VALUE = -3;
    static constexpr int SLAVE_DEVICE_FAILURE = -4;
    static constexpr int SERVER_FAILURE = -4;
    static constexpr int ACKNOWLEDGE = -5;
    static constexpr int SLAVE_DEVICE_BUSY = -6;
    static constexpr int SERVER_BUSY = -6;
    static constexpr int NEGATIVE_ACKNOWLEDGE = -7;
    static constexpr int MEMORY_PARITY_ERROR = -8;
    static constexpr int GATEWAY_PROBLEM_PATH = -10;
    static constexpr int GATEWAY_PROBLEM_TARGET = -11;
    // Failures of the master's own side of the transfer.
    static constexpr int COMM_TIME_OUT = -12;
    static constexpr int PORT_SOCKET_FAILURE = -13;
    static constexpr int SELECT_FAILURE = -14;
    static constexpr int TOO_MANY_DATAS = -15;
    static constexpr int INVALID_CRC = -16;
    static constexpr int INVALID_EXCEPTION_CODE = -17;
    // A reply with a correct checksum that does not answer the request: another
    // slave or function, a data length other than asked, a write echoed wrongly.
    static constexpr int INVALID_REPLY = -18;

    // Function 1: `count` coils from `start` into `dest`, one 0 or 1 each.
    virtual int readMultipleCoils(std::uint8_t slave, std::uint16_t start, std::uint16_t count,
                                  std::int16_t* dest) = 0;
    // Function 2: discrete inputs, as coils.
    virtual int readMultipleInputs(std::uint8_t slave, std::uint16_t start, std::uint16_t count,
                                   std::int16_t* dest) = 0;
    // Function 3: at most MAX_READ_HOLD_REGS registers.
    virtual int readMultipleHoldingRegisters(std::uint8_t slave, std::uint16_t start, std::uint16_t count,
                                             std::int16_t* dest) = 0;
    // Function 4: at most MAX_READ_INPUT_REGS registers.
    virtual int readMultipleInputRegisters(std::uint8_t slave, std::uint16_t start, std::uint16_t count,
                                           std::int16_t* dest) = 0;
    // Function 5: a non-zero value sets the coil.
    virtual int writeSingleCoil(std::uint8_t slave, std::uint16_t address, std::int16_t value) = 0;
    // Function 6.
    virtual int writeSingleHoldingRegister(std::uint8_t slave, std::uint16_t address, std::int16_t value) = 0;
    // Function 15: at most MAX_WRITE_COILS coils; a non-zero element sets its coil.
    virtual int writeMultipleCoils(std::uint8_t slave, std::uint16_t start, std::uint16_t count,
                                   const std::int16_t* source) = 0;
    // Function 16: at most MAX_WRITE_REGS registers.
    virtual int writeMultipleHoldingRegisters(std::uint8_t slave, std::uint16_t start, std::uint16_t count,
                                              const std::int16_t* source) = 0;
    // Opens the port and takes the board's initial byte: -1 when the port did
    // not open, else 0.
    virtual int open() = 0;
    // Closes the port; never throws.
    virtual void close() = 0;

protected:
    ~ModbusIntf() = default;
};

} // namespace orvocom::modbus
