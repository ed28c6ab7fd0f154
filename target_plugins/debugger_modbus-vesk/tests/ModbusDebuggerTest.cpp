// The serial-port debugger against libmodbus as the board's slave on a
// pseudo-terminal: the frames its commands put on the line and what it makes
// of the registers.

#include "ModbusDebugger.h"

#include "DebuggerSettings.h"
#include "Frames.h"
#include "LibmodbusSlave.h"
#include "PtyLine.h"
#include "testing/CapturedLog.h"

#include <gtest/gtest.h>

namespace {

using modbus_testing::Bytes;
using modbus_testing::LibmodbusSlave;
using modbus_testing::PtyPair;
using modbus_testing::withCrc;
using Words = std::vector<std::uint16_t>;

constexpr int everyRegister = 0x10000;

class ModbusDebuggerOnPort : public ::testing::Test {
protected:
    void setRegisters(unsigned short address, const Words& words) {
        slave.withTables([&](modbus_mapping_t& tables) {
            std::copy(words.begin(), words.end(), tables.tab_registers + address);
        });
    }
    std::uint16_t registerAt(unsigned short address) {
        std::uint16_t word = 0;
        slave.withTables([&](modbus_mapping_t& tables) { word = tables.tab_registers[address]; });
        return word;
    }

    PtyPair pair;
    LibmodbusSlave slave{pair, 1, {0, 0, everyRegister, 0}, true};
    DebuggerSettings settings{{{"PORT", pair.devicePath()}}};
    ModbusDebugger debugger{&settings, 4};
};

struct CommandCase {
    const char* name;
    bool (ModbusDebugger::*command)();
    std::uint8_t code;
};

class DebuggerCommands : public ModbusDebuggerOnPort, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(DebuggerCommands, WriteTheCommandRegisterOfSlaveOneWithFunctionSix) {
    ASSERT_TRUE(debugger.connect());
    EXPECT_TRUE((debugger.*GetParam().command)());
    const auto requests = slave.requests();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0], withCrc({0x01, 0x06, 0xFF, 0xFC, GetParam().code, 0xCC}));
    EXPECT_EQ(registerAt(0xFFFC), GetParam().code << 8 | 0xCC);
}

INSTANTIATE_TEST_SUITE_P(Commands, DebuggerCommands,
                         ::testing::Values(CommandCase{"Run", &ModbusDebugger::runTarget, 1},
                                           CommandCase{"Stop", &ModbusDebugger::stopTarget, 2},
                                           CommandCase{"Terminate", &ModbusDebugger::terminateTarget, 3}),
                         [](const ::testing::TestParamInfo<CommandCase>& info) { return info.param.name; });

TEST_F(ModbusDebuggerOnPort, TheRunCommandIsTheKnownFrame) {
    // The frame with its CRC as a reference outside both Modbus implementations.
    ASSERT_TRUE(debugger.connect());
    EXPECT_TRUE(debugger.runTarget());
    EXPECT_EQ(slave.requests().at(0), (Bytes{0x01, 0x06, 0xFF, 0xFC, 0x01, 0xCC, 0x78, 0x2B}));
}

TEST_F(ModbusDebuggerOnPort, TheStackIsTheHighByteOfEachRegister) {
    setRegisters(0xFFF1, {0x0500, 0x02AB, 0x0000});
    ASSERT_TRUE(debugger.connect());
    std::vector<std::uint16_t> stack{9, 9, 9, 9, 9};
    EXPECT_TRUE(debugger.getStack(stack, 3));
    EXPECT_EQ(stack, Words({5, 2, 0}));
    EXPECT_EQ(slave.requests().at(0), withCrc({0x01, 0x03, 0xFF, 0xF1, 0x00, 0x03}));
}

TEST_F(ModbusDebuggerOnPort, NoStackBeforeConnecting) {
    std::vector<std::uint16_t> stack{7};
    EXPECT_FALSE(debugger.getStack(stack, 3));
    EXPECT_EQ(stack, Words({7}));
    EXPECT_TRUE(slave.requests().empty());
}

TEST_F(ModbusDebuggerOnPort, AStackBeyondTheRegistersFailsWithZeroEntries) {
    // The slave refuses a read past its last register with an exception.
    ASSERT_TRUE(debugger.connect());
    testing_support::CapturedLog log;
    std::vector<std::uint16_t> stack;
    EXPECT_FALSE(debugger.getStack(stack, 16));
    EXPECT_EQ(stack, Words(16, 0));
}

TEST_F(ModbusDebuggerOnPort, ReadsTheProgramIdentifierAndTypedObjects) {
    setRegisters(0xFFFE, {0x0001, 0x0002});
    ASSERT_TRUE(debugger.connect());
    unsigned identifier = 0;
    EXPECT_TRUE(debugger.getProgramId(identifier));
    EXPECT_EQ(identifier, 65538U);

    EXPECT_TRUE(debugger.writeInt32(0x0010, 0x12345678));
    EXPECT_EQ(registerAt(0x0010), 0x1234);
    EXPECT_EQ(registerAt(0x0011), 0x5678);
    double value = 0;
    EXPECT_TRUE(debugger.writeDouble(0x0020, -2.5));
    EXPECT_TRUE(debugger.readDouble(0x0020, value));
    EXPECT_EQ(value, -2.5);
    EXPECT_TRUE(debugger.disconnect());
    EXPECT_FALSE(debugger.readDouble(0x0020, value));
}

TEST(ModbusDebuggerSilentBoard, TerminateReportsSuccessWhileRunAndStopFail) {
    PtyPair pair;
    DebuggerSettings settings{{{"PORT", pair.devicePath()}}};
    ModbusDebugger debugger{&settings, 4};
    testing_support::CapturedLog log;
    ASSERT_TRUE(debugger.connect());
    EXPECT_FALSE(debugger.runTarget());
    EXPECT_FALSE(debugger.stopTarget());
    EXPECT_TRUE(debugger.terminateTarget());
}

TEST(ModbusDebuggerMissingPort, ConnectFailsAndLogsWhy) {
    DebuggerSettings settings{{{"PORT", "/dev/no-such-tty-for-tests"}}};
    ModbusDebugger debugger{&settings, 4};
    testing_support::CapturedLog log;
    EXPECT_FALSE(debugger.connect());
    EXPECT_FALSE(log.complaints().empty());
}

} // namespace
