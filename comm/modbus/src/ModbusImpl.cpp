#include "ModbusImpl.h"

#include "Crc16.h"
#include "orvocom/com/Com.h"
#include "orvocom/com/ComException.h"
#include "orvocom/modbus/ModbusException.h"
#include "orvoutil/Log.h"
#include "util/InQuotes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

namespace orvocom::modbus {

namespace {

constexpr std::size_t exceptionReplyLength = 5;
constexpr std::uint8_t exceptionFlag = 0x80;
// Slave address and function code.
constexpr std::size_t functionHeaderLength = 2;

void logWarning(const std::string& text) {
    orvoutil::Log::singleton() << orvoutil::Log::Warning << text << '\n';
}

// Lower-case hexadecimal with at least two digits, as the warnings show bytes
// and CRCs.
std::string inHex(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02x", value);
    return text;
}

std::uint16_t wordAt(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
}

void putWord(std::uint8_t* bytes, std::uint16_t word) {
    bytes[0] = static_cast<std::uint8_t>(word >> 8);
    bytes[1] = static_cast<std::uint8_t>(word & 0xFF);
}

// Slave, function and two 16-bit fields: every request starts so.
template <typename Frame>
std::size_t putHeader(Frame& request, std::uint8_t slave, std::uint8_t function, std::uint16_t first,
                      std::uint16_t second) {
    request[0] = slave;
    request[1] = function;
    putWord(&request[2], first);
    putWord(&request[4], second);
    return ModbusIntf::PRESET_QUERY_SIZE_RTU;
}

std::size_t bytesForBits(std::size_t count) {
    return count / 8 + (count % 8 ? 1 : 0);
}

// The length of the complete reply to the request.
template <typename Frame> std::size_t expectedReplyLength(const Frame& request) {
    const std::size_t quantity = wordAt(&request[4]);
    switch (request[1]) {
    case 1:
    case 2:
        return 3 + bytesForBits(quantity) + 2;
    case 3:
    case 4:
        return 3 + 2 * quantity + 2;
    case 5:
    case 6:
    case 15:
    case 16:
        return 8;
    default:
        throw ModbusException("Unsupported Modbus function code!");
    }
}

// Whether a complete reply with a correct CRC answers the request: the same
// slave and function, and for reads the byte count the request asked for, for
// writes the echo of address and value or quantity.
template <typename Frame>
bool answersRequest(const Frame& request, const Frame& reply, std::size_t expected) {
    if (reply[0] != request[0] || reply[1] != request[1])
        return false;
    switch (request[1]) {
    case 1:
    case 2:
    case 3:
    case 4:
        return reply[2] == expected - exceptionReplyLength;
    default:
        return std::equal(&reply[2], &reply[6], &request[2]);
    }
}

// Whether the reply's slave and function are those of an exception reply to
// the request.
template <typename Frame> bool isExceptionOf(const Frame& request, const Frame& reply) {
    return reply[0] == request[0] && reply[1] == (request[1] | exceptionFlag);
}

} // namespace

const char* const ModbusImpl::TAB_ERROR_MSG[SIZE_TAB_ERROR_MSG] = {
    "Not defined in modbus specification",
    "Illegal function code",
    "Illegal data address",
    "Illegal data value",
    "Slave device or server failure",
    "Acknowledge",
    "Slave device or server busy",
    "Negative acknowledge",
    "Memory parity error",
    "Not defined in modbus specification",
    "Gateway path unavailable",
    "Target device failed to respond",
};

ModbusImpl::ModbusImpl(std::shared_ptr<com::Com> port) : m_port(std::move(port)) {}

ModbusImpl::~ModbusImpl() {
    close();
}

int ModbusImpl::readMultipleCoils(std::uint8_t slave, std::uint16_t start, std::uint16_t count,
                                  std::int16_t* dest) {
    return readBits(1, slave, start, count, dest);
}

int ModbusImpl::readMultipleInputs(std::uint8_t slave, std::uint16_t start, std::uint16_t count,
                                   std::int16_t* dest) {
    return readBits(2, slave, start, count, dest);
}

int ModbusImpl::readMultipleHoldingRegisters(std::uint8_t slave, std::uint16_t start, std::uint16_t count,
                                             std::int16_t* dest) {
    return readRegisters(3, slave, start, count, dest, "Too many holding registers requested (");
}

int ModbusImpl::readMultipleInputRegisters(std::uint8_t slave, std::uint16_t start, std::uint16_t count,
                                           std::int16_t* dest) {
    return readRegisters(4, slave, start, count, dest, "WARNING Too many input registers requested (");
}

int ModbusImpl::writeSingleCoil(std::uint8_t slave, std::uint16_t address, std::int16_t value) {
    return writeSingle(5, slave, address, value != 0 ? 0xFF00 : 0x0000);
}

int ModbusImpl::writeSingleHoldingRegister(std::uint8_t slave, std::uint16_t address, std::int16_t value) {
    return writeSingle(6, slave, address, static_cast<std::uint16_t>(value));
}

int ModbusImpl::writeMultipleCoils(std::uint8_t slave, std::uint16_t start, std::uint16_t count,
                                   const std::int16_t* source) {
    if (count > MAX_WRITE_COILS) {
        logWarning("Writing to too many coils (" + std::to_string(count) + " > " +
                   std::to_string(MAX_WRITE_COILS) + "), truncating operation.");
        count = MAX_WRITE_COILS;
    }
    Frame request;
    std::size_t length = putHeader(request, slave, 15, start, count);
    const std::size_t byteCount = bytesForBits(count);
    request[length++] = static_cast<std::uint8_t>(byteCount);
    std::fill_n(&request[length], byteCount, 0);
    for (std::size_t i = 0; i < count; ++i) {
        if (source[i] != 0)
            request[length + i / 8] |= static_cast<std::uint8_t>(1U << (i % 8));
    }
    Frame reply;
    return transfer(request, length + byteCount, reply);
}

int ModbusImpl::writeMultipleHoldingRegisters(std::uint8_t slave, std::uint16_t start, std::uint16_t count,
                                              const std::int16_t* source) {
    if (count > MAX_WRITE_REGS) {
        logWarning("Trying to write to too many registers.");
        count = MAX_WRITE_REGS;
    }
    Frame request;
    std::size_t length = putHeader(request, slave, 16, start, count);
    request[length++] = static_cast<std::uint8_t>(2 * count);
    for (std::size_t i = 0; i < count; ++i, length += 2)
        putWord(&request[length], static_cast<std::uint16_t>(source[i]));
    Frame reply;
    return transfer(request, length, reply);
}

int ModbusImpl::open() {
    m_port->open();
    if (!m_port->isConnected()) {
        logWarning("Failed opening device " + util::inQuotes(m_port->getName()) + "!");
        return -1;
    }
    takeInitialByte();
    return 0;
}

void ModbusImpl::close() {
    try {
        m_port->close();
    } catch (const util::Exception& error) {
        logWarning(std::string("Error closing connection: ") + error.what());
    } catch (...) {
        logWarning("Generic error closing connection.");
    }
}

// The board greets a new connection with one 0x00; anything else is only worth
// a warning, since the transfers that follow check every reply anyway.
void ModbusImpl::takeInitialByte() {
    try {
        if (m_port->select(true, false, TIME_OUT_BEGIN_OF_TRAME) == 0) {
            logWarning("Error during select() while reading initial character.");
            return;
        }
        std::uint8_t initial = 0;
        if (m_port->read(&initial, 1) != 1) {
            logWarning("Error reading initial character.");
            return;
        }
        if (initial != 0x00)
            logWarning("Initial character is not 0x00 but 0x" + inHex(initial) + ".");
    } catch (const std::exception& error) {
        logWarning(std::string("Error reading initial character: ") + error.what());
    }
}

int ModbusImpl::readBits(std::uint8_t function, std::uint8_t slave, std::uint16_t start, std::uint16_t count,
                         std::int16_t* dest) {
    Frame request;
    Frame reply;
    const int result = transfer(request, putHeader(request, slave, function, start, count), reply);
    if (result <= 0)
        return result;
    for (std::size_t i = 0; i < count; ++i)
        dest[i] = static_cast<std::int16_t>((reply[3 + i / 8] >> (i % 8)) & 1U);
    return count;
}

int ModbusImpl::readRegisters(std::uint8_t function, std::uint8_t slave, std::uint16_t start,
                              std::uint16_t count, std::int16_t* dest, const char* tooManyWarning) {
    constexpr std::uint16_t limit = MAX_READ_HOLD_REGS;
    static_assert(MAX_READ_INPUT_REGS == limit, "one limit serves both register reads");
    if (count > limit) {
        logWarning(tooManyWarning + std::to_string(count) + " > " + std::to_string(limit) +
                   "), truncating query.");
        count = limit;
    }
    Frame request;
    Frame reply;
    const int result = transfer(request, putHeader(request, slave, function, start, count), reply);
    // The reply was checked to carry exactly `count` registers.
    for (int i = 0; i < result; ++i)
        dest[i] = static_cast<std::int16_t>(wordAt(&reply[3 + 2 * i]));
    return result;
}

int ModbusImpl::writeSingle(std::uint8_t function, std::uint8_t slave, std::uint16_t address,
                            std::uint16_t value) {
    Frame request;
    Frame reply;
    return transfer(request, putHeader(request, slave, function, address, value), reply);
}

int ModbusImpl::transfer(Frame& request, std::size_t length, Frame& reply) {
    if (const int failure = send(request, length); failure != 0)
        return failure;
    return evaluate(request, reply);
}

int ModbusImpl::send(Frame& request, std::size_t length) {
    putWord(&request[length], crc16(request.data(), length));
    length += CHECKSUM_SIZE_RTU;
    // Whatever arrived since the last transfer would be read as this reply.
    m_port->flush(true, false);
    const std::uint32_t written = m_port->write(request.data(), static_cast<std::uint32_t>(length));
    if (written != length)
        return errorTreat(static_cast<int>(written), "Write port/socket failure.", PORT_SOCKET_FAILURE);
    return 0;
}

int ModbusImpl::evaluate(const Frame& request, Frame& reply) {
    const std::size_t expected = expectedReplyLength(request);
    std::size_t received = 0;
    const int status = receive(request, expected, reply, received);
    if (status != 0 && status != COMM_TIME_OUT)
        return status;
    // Five bytes are an exception reply, whether they were known as one or
    // ended in the time-out; any other cut-short reply is a missing answer.
    if (status == COMM_TIME_OUT && received != exceptionReplyLength)
        return errorTreat(-1, "Communication timed out.", COMM_TIME_OUT);
    if (!checkCrc(reply, received))
        return INVALID_CRC;
    if (received == exceptionReplyLength && isExceptionOf(request, reply))
        return exceptionResult(reply[2]);
    if (status == COMM_TIME_OUT)
        return errorTreat(-1, "Communication timed out.", COMM_TIME_OUT);
    if (!answersRequest(request, reply, expected))
        return errorTreat(-1, "Reply does not match the request.", INVALID_REPLY);
    switch (reply[1]) {
    case 1:
    case 2:
        return reply[2];
    case 3:
    case 4:
        return reply[2] / 2;
    case 15:
    case 16:
        return wordAt(&reply[4]);
    default:
        return 1;
    }
}

int ModbusImpl::receive(const Frame& request, std::size_t expected, Frame& reply, std::size_t& received) {
    received = 0;
    // Slave and function first: they tell an exception reply, which is all
    // there is then, from the reply the request expects.
    std::size_t wanted = functionHeaderLength;
    double timeout = TIME_OUT_BEGIN_OF_TRAME;
    std::optional<std::chrono::steady_clock::time_point> replyDeadline;
    for (;;) {
        if (replyDeadline) {
            const std::chrono::duration<double> left = *replyDeadline - std::chrono::steady_clock::now();
            if (left.count() <= 0)
                return COMM_TIME_OUT;
            timeout = std::min<double>(TIME_OUT_END_OF_TRAME, left.count());
        }
        if (const int failure = waitForData(timeout); failure != 0)
            return failure;
        if (!replyDeadline)
            replyDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(TIME_OUT_REST_OF_TRAME);
        // Everything that has arrived of what is still wanted, but never more
        // than one byte beyond the largest packet, which tells it is too long.
        const std::size_t room = std::min<std::size_t>(wanted, MAX_PACKET_SIZE + 1) - received;
        const std::uint32_t count = m_port->read(&reply[received], static_cast<std::uint32_t>(room));
        if (count == 0 || count > room)
            return errorTreat(-1, "Read port/socket failure.", PORT_SOCKET_FAILURE);
        received += count;
        if (received > static_cast<std::size_t>(MAX_PACKET_SIZE))
            return errorTreat(-1, "Too much data.", TOO_MANY_DATAS);
        if (received == functionHeaderLength && wanted == functionHeaderLength)
            wanted = isExceptionOf(request, reply) ? exceptionReplyLength : expected;
        if (received == wanted)
            return 0;
    }
}

int ModbusImpl::waitForData(double seconds) {
    try {
        if (m_port->select(true, false, seconds) == 0)
            return errorTreat(-1, "Select failure.", SELECT_FAILURE);
    } catch (const com::TimeoutException&) {
        return COMM_TIME_OUT;
    }
    return 0;
}

bool ModbusImpl::checkCrc(const Frame& reply, std::size_t length) {
    const std::uint16_t computed = crc16(reply.data(), length - CHECKSUM_SIZE_RTU);
    const std::uint16_t sent = wordAt(&reply[length - CHECKSUM_SIZE_RTU]);
    if (sent == computed)
        return true;
    errorTreat(-1, "Invalid crc received: 0x" + inHex(sent) + " - calculated: 0x" + inHex(computed) + ".",
               INVALID_CRC);
    return false;
}

int ModbusImpl::exceptionResult(std::uint8_t code) {
    // Code 0 is no exception: returned negated it would read as "0 values".
    if (code > 0 && code < SIZE_TAB_ERROR_MSG)
        return errorTreat(-1, TAB_ERROR_MSG[code], -code);
    return errorTreat(-1, "Invalid exception code " + std::to_string(code) + ".", INVALID_EXCEPTION_CODE);
}

int ModbusImpl::errorTreat(int code, const std::string& text, int result) {
    if (code == -1)
        logWarning(text);
    // Ports without buffers of their own (sockets) do nothing here.
    m_port->flush(true, true);
    return result;
}

} // namespace orvocom::modbus
