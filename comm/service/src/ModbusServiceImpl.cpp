/*
 * Turns typed values into holding register transfers and back. A typed write splits the value's
 * bits into words and sends them through the master; a typed read takes its words from the
 * read-ahead store if they are there in the right number, otherwise from the board, and joins
 * them. A non-null m_master is what counts as connected, so a failed connect must leave it null.
 * Transfer failures and ComException end as a false result.
 */
#include "ModbusServiceImpl.h"

#include "orvocom/com/Com.h"
#include "orvocom/com/ComException.h"
#include "orvocom/modbus/Modbus.h"
#include "orvoutil/Log.h"
#include "util/InQuotes.h"

#include <algorithm>
#include <bit>
#include <type_traits>

namespace {

// Read as a 32-bit value, this takes registers 0xFFFE and 0xFFFF, the last two of the 16-bit
// address space.
constexpr unsigned short programIdObject = 0xFFFE;
constexpr std::uint8_t lowestSlave = 1;
// Modbus keeps 0 for broadcasts, which get no reply, and reserves the addresses above 247.
constexpr std::uint8_t highestSlave = 247;
// What the low byte of a register holding an 8-bit value is written as.
constexpr std::uint16_t eightBitFiller = 0xCC;

// The unsigned type of a value's width: the bits that travel.
template <std::size_t bytes>
using BitsOfWidth =
    std::conditional_t<bytes == 1, std::uint8_t,
                       std::conditional_t<bytes == 2, std::uint16_t,
                                          std::conditional_t<bytes == 4, std::uint32_t, std::uint64_t>>>;

// The registers a value of `bytes` takes: a 1-byte value has one to itself.
constexpr std::uint16_t registersOfSize(std::size_t bytes) {
    // Sizes 1, 2, 4 and 8 give 1, 1, 2 and 4 registers. Without the special case a single byte
    // would give 1 / 2 = 0.
    return bytes <= 2 ? 1 : static_cast<std::uint16_t>(bytes / 2);
}

template <typename Bits> constexpr std::uint16_t registersOf() {
    return registersOfSize(sizeof(Bits));
}

template <typename Bits> Bits fromRegisters(const std::uint16_t* words) {
    if constexpr (sizeof(Bits) == 1) {
        // The low byte is dropped whatever it holds: 0xFECC and 0xFE00 both give 0xFE.
        return static_cast<Bits>(words[0] >> 8);
    } else {
        Bits bits = 0;
        // The first word ends up most significant: 0x1234, 0x5678 gives 0x1234 and then
        // 0x12345678. Widening to 64 bits keeps the shift by 16 valid for every width.
        for (std::uint16_t i = 0; i < registersOf<Bits>(); ++i)
            bits = static_cast<Bits>((static_cast<std::uint64_t>(bits) << 16) | words[i]);
        return bits;
    }
}

template <typename Bits> void toRegisters(Bits bits, std::uint16_t* words) {
    if constexpr (sizeof(Bits) == 1) {
        // The value goes to the high byte: 0xFE becomes 0xFECC.
        words[0] = static_cast<std::uint16_t>((bits << 8) | eightBitFiller);
    } else {
        // Fills from the last word to the first, taking the low 16 bits each time: 0x12345678 puts
        // 0x5678 in words[1], then 0x1234 in words[0]. Testing before the decrement lets the
        // unsigned index reach 0 without wrapping inside the body.
        for (std::uint16_t i = registersOf<Bits>(); i-- > 0;) {
            words[i] = static_cast<std::uint16_t>(bits & 0xFFFFU);
            bits = static_cast<Bits>(static_cast<std::uint64_t>(bits) >> 16);
        }
    }
}

} // namespace

ModbusServiceImpl::ModbusServiceImpl() = default;

ModbusServiceImpl::~ModbusServiceImpl() = default;

bool ModbusServiceImpl::connect(std::shared_ptr<orvocom::com::Com> port) {
    // Already connected counts as success; the new port is dropped without being opened.
    if (m_master)
        return true;
    if (!port)
        return false;
    // Copied before the port is moved into the master, because the messages below still need it.
    const std::string name = port->getName();
    try {
        m_master = std::make_unique<orvocom::modbus::Modbus>(std::move(port));
        m_portName.clear();
        // The master has said why already.
        if (m_master->open() == -1) {
            // The master was stored before it was opened, so it has to go again, or later calls
            // would take the service for connected.
            m_master.reset();
            return false;
        }
        m_portName = name;
        orvoutil::Log::singleton() << orvoutil::Log::Verbose << "Modbus communication started on "
                                   << util::inQuotes(name) << "." << '\n';
        return true;
    } catch (const util::Exception& error) {
        orvoutil::Log::singleton() << orvoutil::Log::Warning << "Error opening " << util::inQuotes(name)
                                   << ": " << error.what() << "!" << '\n';
    } catch (...) {
        orvoutil::Log::singleton() << orvoutil::Log::Warning << "Unspecified error opening "
                                   << util::inQuotes(name) << "." << '\n';
    }
    // Both handlers end here, so an exception during opening leaves the service disconnected too.
    m_master.reset();
    return false;
}

// The master's destructor closes the port and never throws.
bool ModbusServiceImpl::disconnect() {
    m_portName.clear();
    // Cleared even without a master: stored registers would otherwise still answer typed reads
    // after the connection is gone.
    m_readAhead.clear();
    if (!m_master)
        return false;
    m_master.reset();
    return true;
}

bool ModbusServiceImpl::setSlaveId(unsigned char address) {
    if (address < lowestSlave || address > highestSlave)
        return false;
    // Kept across disconnect and connect, and passed to the master with each transfer.
    m_slave = address;
    return true;
}

bool ModbusServiceImpl::getProgramId(unsigned& identifier) {
    return readValue(programIdObject, identifier);
}

// Gathers objects into runs whose registers follow on without a gap and fetches each run at once.
// The list must be ascending, as an object is compared only with the end of the current run.
void ModbusServiceImpl::readAhead(const std::vector<plugin::service::ObjectExtent>& objects) {
    m_readAhead.clear();
    std::vector<plugin::service::ObjectExtent> run;
    unsigned runRegisters = 0;
    const auto flush = [&] {
        // A single object costs its typed read the same one request.
        if (run.size() > 1)
            readRun(run);
        run.clear();
        runRegisters = 0;
    };
    for (const plugin::service::ObjectExtent& object : objects) {
        const std::uint16_t registers = registersOfSize(object.size);
        // The next expected identifier is the run's first plus the registers gathered. After 0x20
        // with 2 bytes and 0x21 with 4 bytes that is 0x20 + 3 = 0x23; an object at 0x30 starts a
        // new run.
        const bool neighbour = !run.empty() && object.objectId == run.front().objectId + runRegisters;
        if (!neighbour || runRegisters + registers > orvocom::modbus::Modbus::MAX_READ_HOLD_REGS)
            flush();
        run.push_back(object);
        runRegisters += registers;
    }
    // The last run has no following object to end it.
    flush();
}

bool ModbusServiceImpl::readRun(const std::vector<plugin::service::ObjectExtent>& run) {
    if (!m_master)
        return false;
    // Large enough for a run because readAhead cuts runs at the same limit.
    std::int16_t values[orvocom::modbus::Modbus::MAX_READ_HOLD_REGS];
    const unsigned short first = run.front().objectId;
    // For a run from 0x20 to a 1-byte object at 0x23 this is 0x23 - 0x20 + 1 = 4.
    const auto count =
        static_cast<std::uint16_t>(run.back().objectId - first + registersOfSize(run.back().size));
    try {
        // Nothing is stored unless the whole run arrived, so no typed read is answered from a
        // partial reply.
        if (m_master->readMultipleHoldingRegisters(m_slave, first, count, values) != count)
            return false;
    } catch (const orvocom::com::ComException&) {
        return false;
    }
    for (const plugin::service::ObjectExtent& object : run) {
        const std::int16_t* const begin = values + (object.objectId - first);
        std::vector<std::uint16_t>& words = m_readAhead[object.objectId];
        words.assign(begin, begin + registersOfSize(object.size));
    }
    return true;
}

bool ModbusServiceImpl::readRegisters(unsigned short objectId, std::uint16_t* words, std::uint16_t count) {
    const auto ahead = m_readAhead.find(objectId);
    // The width must match: a 32-bit read needs two words and is not served from a 16-bit object's
    // single one. An 8-bit and a 16-bit read of the same object can share an entry.
    if (ahead != m_readAhead.end() && ahead->second.size() == count) {
        std::copy(ahead->second.begin(), ahead->second.end(), words);
        return true;
    }
    if (!m_master)
        return false;
    // Four registers hold the widest value, 8 bytes; count must not exceed that.
    std::int16_t values[4];
    try {
        if (m_master->readMultipleHoldingRegisters(m_slave, objectId, count, values) != count)
            return false;
    } catch (const orvocom::com::ComException&) {
        return false;
    }
    for (std::uint16_t i = 0; i < count; ++i)
        words[i] = static_cast<std::uint16_t>(values[i]);
    return true;
}

bool ModbusServiceImpl::writeRegisters(unsigned short objectId, const std::uint16_t* words,
                                       std::uint16_t count) {
    if (!m_master)
        return false;
    // What was read ahead of the write is no longer the board's value.
    m_readAhead.erase(objectId);
    try {
        // One register goes out as a single-register write and more as one multiple-register
        // write, so a wide value is not spread over several requests. Success means that the
        // master reports exactly the registers sent.
        if (count == 1)
            return m_master->writeSingleHoldingRegister(m_slave, objectId,
                                                        static_cast<std::int16_t>(words[0])) == 1;
        std::int16_t values[4];
        for (std::uint16_t i = 0; i < count; ++i)
            values[i] = static_cast<std::int16_t>(words[i]);
        return m_master->writeMultipleHoldingRegisters(m_slave, objectId, count, values) == count;
    } catch (const orvocom::com::ComException&) {
        return false;
    }
}

template <typename Value> bool ModbusServiceImpl::readValue(unsigned short objectId, Value& value) {
    using Bits = BitsOfWidth<sizeof(Value)>;
    std::uint16_t words[4];
    if (!readRegisters(objectId, words, registersOf<Bits>()))
        return false;
    const Bits bits = fromRegisters<Bits>(words);
    // A Boolean is any non-zero byte: another pattern in a bool is no value.
    if constexpr (std::is_same_v<Value, bool>)
        value = bits != 0;
    else
        value = std::bit_cast<Value>(bits);
    return true;
}

template <typename Value> bool ModbusServiceImpl::writeValue(unsigned short objectId, const Value& value) {
    using Bits = BitsOfWidth<sizeof(Value)>;
    std::uint16_t words[4];
    // The bit pattern travels, not a converted number: float 1.0 is 0x3F800000 and leaves as
    // 0x3F80, 0x0000.
    toRegisters(std::bit_cast<Bits>(value), words);
    return writeRegisters(objectId, words, registersOf<Bits>());
}

// Here and in the methods below, the type of the value parameter selects the template instance and
// with it the number of registers. Changing a parameter's type changes what goes over the line.
bool ModbusServiceImpl::readInt8(const unsigned short& objectId, signed char& value) {
    return readValue(objectId, value);
}

bool ModbusServiceImpl::writeInt8(const unsigned short& objectId, const signed char& value) {
    return writeValue(objectId, value);
}

bool ModbusServiceImpl::readInt16(const unsigned short& objectId, short& value) {
    return readValue(objectId, value);
}

bool ModbusServiceImpl::writeInt16(const unsigned short& objectId, const short& value) {
    return writeValue(objectId, value);
}

bool ModbusServiceImpl::readInt32(const unsigned short& objectId, int& value) {
    return readValue(objectId, value);
}

bool ModbusServiceImpl::writeInt32(const unsigned short& objectId, const int& value) {
    return writeValue(objectId, value);
}

bool ModbusServiceImpl::readInt64(const unsigned short& objectId, std::int64_t& value) {
    return readValue(objectId, value);
}

bool ModbusServiceImpl::writeInt64(const unsigned short& objectId, const std::int64_t& value) {
    return writeValue(objectId, value);
}

bool ModbusServiceImpl::readUInt8(const unsigned short& objectId, unsigned char& value) {
    return readValue(objectId, value);
}

bool ModbusServiceImpl::writeUInt8(const unsigned short& objectId, const unsigned char& value) {
    return writeValue(objectId, value);
}

bool ModbusServiceImpl::readUInt16(const unsigned short& objectId, unsigned short& value) {
    return readValue(objectId, value);
}

bool ModbusServiceImpl::writeUInt16(const unsigned short& objectId, const unsigned short& value) {
    return writeValue(objectId, value);
}

bool ModbusServiceImpl::readUInt32(const unsigned short& objectId, unsigned int& value) {
    return readValue(objectId, value);
}

bool ModbusServiceImpl::writeUInt32(const unsigned short& objectId, const unsigned int& value) {
    return writeValue(objectId, value);
}

bool ModbusServiceImpl::readUInt64(const unsigned short& objectId, std::uint64_t& value) {
    return readValue(objectId, value);
}

bool ModbusServiceImpl::writeUInt64(const unsigned short& objectId, const std::uint64_t& value) {
    return writeValue(objectId, value);
}

bool ModbusServiceImpl::readFloat(const unsigned short& objectId, float& value) {
    return readValue(objectId, value);
}

bool ModbusServiceImpl::writeFloat(const unsigned short& objectId, const float& value) {
    return writeValue(objectId, value);
}

bool ModbusServiceImpl::readDouble(const unsigned short& objectId, double& value) {
    return readValue(objectId, value);
}

bool ModbusServiceImpl::writeDouble(const unsigned short& objectId, const double& value) {
    return writeValue(objectId, value);
}

// Takes the same one-register path as the 8-bit reads, so only the high byte decides: 0x0012 reads
// as false.
bool ModbusServiceImpl::readBool(const unsigned short& objectId, bool& value) {
    return readValue(objectId, value);
}

bool ModbusServiceImpl::writeBool(const unsigned short& objectId, const bool& value) {
    return writeValue(objectId, value);
}
