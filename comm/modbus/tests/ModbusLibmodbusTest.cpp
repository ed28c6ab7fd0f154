// The master against libmodbus as the slave on the other end of a
// pseudo-terminal: an implementation of the protocol that is not ours.

#include "orvocom/modbus/Modbus.h"

#include "Frames.h"
#include "LibmodbusSlave.h"
#include "OneReplyPeer.h"
#include "PtyLine.h"
#include "testing/CapturedLog.h"

#include <condition_variable>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace {

using modbus_testing::Bytes;
using modbus_testing::LibmodbusSlave;
using modbus_testing::OneReplyPeer;
using modbus_testing::serialPortOn;
using modbus_testing::PtyPair;
using modbus_testing::withCrc;
using orvocom::modbus::Modbus;
using Values = std::vector<std::int16_t>;
using Warnings = std::vector<std::string>;

class ModbusAgainstLibmodbus : public ::testing::Test {
protected:
    ModbusAgainstLibmodbus() { EXPECT_EQ(master.open(), 0); }

    template <typename Table> void fill(Table* table, std::size_t count, unsigned first) {
        for (std::size_t i = 0; i < count; ++i)
            table[i] = static_cast<Table>((first + 37 * i) & (sizeof(Table) == 1 ? 1U : 0xFFFFU));
    }

    PtyPair pair;
    LibmodbusSlave slave{pair, 1, {2000, 2000, 200, 200}, true};
    Modbus master{serialPortOn(pair)};
};

TEST_F(ModbusAgainstLibmodbus, ReadsEveryTable) {
    slave.withTables([this](modbus_mapping_t& tables) {
        fill(tables.tab_bits, 2000, 1);
        fill(tables.tab_input_bits, 2000, 0);
        fill(tables.tab_registers, 200, 0xFF00);
        fill(tables.tab_input_registers, 200, 0x1234);
    });
    Values coils(2000), inputs(13), holding(100), input(100);
    EXPECT_EQ(master.readMultipleCoils(1, 0, 2000, coils.data()), 2000);
    EXPECT_EQ(master.readMultipleInputs(1, 7, 13, inputs.data()), 13);
    EXPECT_EQ(master.readMultipleHoldingRegisters(1, 100, 100, holding.data()), 100);
    EXPECT_EQ(master.readMultipleInputRegisters(1, 0, 100, input.data()), 100);
    slave.withTables([&](modbus_mapping_t& tables) {
        EXPECT_EQ(coils, Values(tables.tab_bits, tables.tab_bits + 2000));
        EXPECT_EQ(inputs, Values(tables.tab_input_bits + 7, tables.tab_input_bits + 20));
        EXPECT_EQ(holding, Values(tables.tab_registers + 100, tables.tab_registers + 200));
        EXPECT_EQ(input, Values(tables.tab_input_registers, tables.tab_input_registers + 100));
    });
}

TEST_F(ModbusAgainstLibmodbus, WritesReachTheSlave) {
    const Values coils = {1, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0, 1};
    Values registers(100);
    for (std::size_t i = 0; i < registers.size(); ++i)
        registers[i] = static_cast<std::int16_t>(0x8001 + 3 * i);
    EXPECT_EQ(master.writeMultipleCoils(1, 100, 12, coils.data()), 12);
    EXPECT_EQ(master.writeSingleCoil(1, 1999, 5), 1);
    EXPECT_EQ(master.writeSingleHoldingRegister(1, 199, -2), 1);
    EXPECT_EQ(master.writeMultipleHoldingRegisters(1, 10, 100, registers.data()), 100);
    slave.withTables([&](modbus_mapping_t& tables) {
        EXPECT_EQ(coils, Values(tables.tab_bits + 100, tables.tab_bits + 112));
        EXPECT_EQ(tables.tab_bits[1999], 1);
        EXPECT_EQ(tables.tab_registers[199], 0xFFFE);
        EXPECT_EQ(registers, Values(tables.tab_registers + 10, tables.tab_registers + 110));
    });
    EXPECT_EQ(master.writeSingleCoil(1, 1999, 0), 1);
    slave.withTables([&](modbus_mapping_t& tables) { EXPECT_EQ(tables.tab_bits[1999], 0); });
}

TEST_F(ModbusAgainstLibmodbus, AddressOutsideTheSlavesTablesIsAnIllegalDataAddress) {
    testing_support::CapturedLog log;
    Values dest(2, 5);
    EXPECT_EQ(master.readMultipleHoldingRegisters(1, 199, 2, dest.data()), -2);
    EXPECT_EQ(log.complaints(), Warnings{"Warning: Illegal data address"});
    EXPECT_EQ(dest, Values(2, 5));
    // The next request starts afresh.
    EXPECT_EQ(master.writeSingleHoldingRegister(1, 0, 9), 1);
}

struct FaultySlaveCase {
    const char* name;
    Bytes reply; // to a read of one holding register
    int result;
    const char* warning;
};

class ModbusAgainstFaultySlave : public ::testing::TestWithParam<FaultySlaveCase> {};

TEST_P(ModbusAgainstFaultySlave, FailsWithTheCauseAndTheNextTransferWorks) {
    PtyPair pair;
    Modbus master(serialPortOn(pair));
    {
        modbus_testing::BoardGreeting greeting(pair);
        ASSERT_EQ(master.open(), 0);
    }
    testing_support::CapturedLog log;
    std::int16_t value = 5;
    {
        OneReplyPeer peer(pair, 8, GetParam().reply);
        EXPECT_EQ(master.readMultipleHoldingRegisters(1, 0, 1, &value), GetParam().result);
    }
    EXPECT_THAT(log.complaints(),
                ::testing::ElementsAre(::testing::StartsWith(std::string("Warning: ") + GetParam().warning)));
    EXPECT_EQ(value, 5);
    OneReplyPeer peer(pair, 8, withCrc({0x01, 0x03, 0x02, 0x12, 0x34}));
    EXPECT_EQ(master.readMultipleHoldingRegisters(1, 0, 1, &value), 1);
    EXPECT_EQ(value, 0x1234);
}

Bytes corrupted(Bytes frame) {
    frame.back() ^= 0x40;
    return frame;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModbusAgainstFaultySlave,
    ::testing::Values(FaultySlaveCase{"Silent", {}, -12, "Communication timed out."},
                      FaultySlaveCase{"CutShort", {0x01, 0x03, 0x02, 0x12}, -12, "Communication timed out."},
                      FaultySlaveCase{"CorruptedCrc", corrupted(withCrc({0x01, 0x03, 0x02, 0x12, 0x34})), -16,
                                      "Invalid crc received: 0x"},
                      // Code 0 names no exception; taken negated it would be "0 values".
                      FaultySlaveCase{"ExceptionCodeZero", withCrc({0x01, 0x83, 0x00}), -17,
                                      "Invalid exception code 0."}),
    [](const ::testing::TestParamInfo<FaultySlaveCase>& info) { return info.param.name; });

// A slave that sends a valid reply one byte at a time, each just within the
// master's time-out for the next byte, until the reply is out or it is told
// to stop.
class DrippingSlave {
public:
    DrippingSlave(const PtyPair& pair, Bytes reply)
        : m_thread([this, &pair, reply = std::move(reply)] {
              if (pair.readOnController(8, std::chrono::seconds(5)).size() != 8)
                  return;
              for (const std::uint8_t byte : reply) {
                  std::unique_lock lock(m_mutex);
                  if (m_stopped.wait_for(lock, std::chrono::milliseconds(400), [this] { return m_stop; }))
                      return;
                  pair.writeOnController({byte});
                  ++m_sent;
              }
          }) {}
    ~DrippingSlave() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_stopped.notify_all();
        m_thread.join();
    }
    std::size_t sent() {
        std::lock_guard lock(m_mutex);
        return m_sent;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_stop = false;
    std::size_t m_sent = 0;
    std::thread m_thread;
};

// Each byte in time is not enough: the whole reply has its bound too, so a
// slave cannot hold a transfer for minutes.
TEST(ModbusAgainstSlowSlave, AReplyDrippedByteByByteEndsInTheTimeOutBeforeItIsWhole) {
    PtyPair pair;
    Modbus master(serialPortOn(pair));
    {
        modbus_testing::BoardGreeting greeting(pair);
        ASSERT_EQ(master.open(), 0);
    }
    Bytes reply{0x01, 0x03, 20};
    for (std::uint8_t i = 0; i < 20; ++i)
        reply.push_back(i);
    reply = withCrc(reply);
    testing_support::CapturedLog log;
    std::int16_t values[10] = {};
    DrippingSlave slave(pair, reply);

    EXPECT_EQ(master.readMultipleHoldingRegisters(1, 0, 10, values), -12);
    EXPECT_LT(slave.sent(), reply.size());
    EXPECT_THAT(log.complaints(), ::testing::ElementsAre("Warning: Communication timed out."));
    EXPECT_EQ(values[0], 0);
}

} // namespace
