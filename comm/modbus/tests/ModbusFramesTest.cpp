// The master's requests and its verdicts on replies, through a scripted port:
// the bytes on the line and the warnings, exactly.

#include "Frames.h"
#include "ScriptedCom.h"
#include "orvocom/modbus/Modbus.h"
#include "testing/CapturedLog.h"

#include <cstdio>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using modbus_testing::Bytes;
using modbus_testing::ScriptedCom;
using modbus_testing::withCrc;
using orvocom::modbus::Modbus;
using Warnings = std::vector<std::string>;

class ModbusFrames : public ::testing::Test {
protected:
    ModbusFrames() {
        port->greetOnOpenWith({0x00});
        master.open();
    }

    std::shared_ptr<ScriptedCom> port = ScriptedCom::create();
    Modbus master{port};
};

TEST_F(ModbusFrames, RequestsCarryTheCrcOfTheSerialLineLowByteFirst) {
    std::int16_t value = 0;
    master.readMultipleHoldingRegisters(1, 0x0000, 1, &value);
    master.writeSingleHoldingRegister(1, 0xFFFC, 0x01CC);
    ASSERT_EQ(port->requests().size(), 2U);
    EXPECT_EQ(port->requests()[0], (Bytes{0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x84, 0x0A}));
    EXPECT_EQ(port->requests()[1], (Bytes{0x01, 0x06, 0xFF, 0xFC, 0x01, 0xCC, 0x78, 0x2B}));
}

struct RequestCase {
    const char* name;
    std::function<void(Modbus&)> call;
    Bytes request; // without its CRC
    Warnings warnings;
};

class ModbusRequests : public ModbusFrames, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(ModbusRequests, FrameTheRequestAndWarnOfTruncation) {
    testing_support::CapturedLog log;
    GetParam().call(master);
    ASSERT_EQ(port->requests().size(), 1U);
    EXPECT_EQ(port->requests()[0], withCrc(GetParam().request));
    Warnings expected = GetParam().warnings;
    expected.push_back("Warning: Communication timed out."); // nobody answers
    EXPECT_EQ(log.complaints(), expected);
}

std::vector<std::int16_t> registers(std::size_t count) {
    std::vector<std::int16_t> values(count);
    for (std::size_t i = 0; i < count; ++i)
        values[i] = static_cast<std::int16_t>(0x0100 + i);
    return values;
}

Bytes writeRegistersRequest(std::uint16_t count) {
    Bytes request{
        0x01, 0x10, 0x00, 0x20, 0x00, static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(2 * count)};
    for (std::uint16_t i = 0; i < count; ++i)
        request.insert(request.end(), {0x01, static_cast<std::uint8_t>(i)});
    return request;
}

Bytes writeCoilsRequest(std::uint16_t count) {
    Bytes request{0x01,
                  0x0F,
                  0x00,
                  0x00,
                  static_cast<std::uint8_t>(count >> 8),
                  static_cast<std::uint8_t>(count & 0xFF),
                  static_cast<std::uint8_t>(count / 8)};
    request.insert(request.end(), count / 8, 0xFF);
    return request;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModbusRequests,
    ::testing::Values(
        RequestCase{"ReadCoils",
                    [](Modbus& m) {
                        std::int16_t dest[10];
                        m.readMultipleCoils(7, 0x0013, 10, dest);
                    },
                    {0x07, 0x01, 0x00, 0x13, 0x00, 0x0A},
                    {}},
        RequestCase{"ReadInputs",
                    [](Modbus& m) {
                        std::int16_t dest[3];
                        m.readMultipleInputs(1, 0x00C4, 3, dest);
                    },
                    {0x01, 0x02, 0x00, 0xC4, 0x00, 0x03},
                    {}},
        RequestCase{"HundredHoldingRegisters",
                    [](Modbus& m) {
                        std::int16_t dest[100];
                        m.readMultipleHoldingRegisters(1, 0, 100, dest);
                    },
                    {0x01, 0x03, 0x00, 0x00, 0x00, 0x64},
                    {}},
        RequestCase{"TooManyHoldingRegisters",
                    [](Modbus& m) {
                        std::int16_t dest[101];
                        m.readMultipleHoldingRegisters(1, 0, 101, dest);
                    },
                    {0x01, 0x03, 0x00, 0x00, 0x00, 0x64},
                    {"Warning: Too many holding registers requested (101 > 100), truncating query."}},
        RequestCase{"TooManyInputRegisters",
                    [](Modbus& m) {
                        std::int16_t dest[300];
                        m.readMultipleInputRegisters(1, 8, 300, dest);
                    },
                    {0x01, 0x04, 0x00, 0x08, 0x00, 0x64},
                    {"Warning: WARNING Too many input registers requested (300 > 100), truncating query."}},
        RequestCase{"AnyNonZeroCoilValueSets",
                    [](Modbus& m) { m.writeSingleCoil(1, 0x00AC, 5); },
                    {0x01, 0x05, 0x00, 0xAC, 0xFF, 0x00},
                    {}},
        RequestCase{"ZeroClearsTheCoil",
                    [](Modbus& m) { m.writeSingleCoil(1, 0x00AC, 0); },
                    {0x01, 0x05, 0x00, 0xAC, 0x00, 0x00},
                    {}},
        RequestCase{"SingleRegisterAsItsBitPattern",
                    [](Modbus& m) { m.writeSingleHoldingRegister(1, 0x0010, -308); },
                    {0x01, 0x06, 0x00, 0x10, 0xFE, 0xCC},
                    {}},
        RequestCase{"CoilsPackedLeastSignificantBitFirst",
                    [](Modbus& m) {
                        const std::int16_t values[] = {1, 0, 1, 1, 0, 0, 0, 0, 1, 1};
                        m.writeMultipleCoils(1, 0x0013, 10, values);
                    },
                    {0x01, 0x0F, 0x00, 0x13, 0x00, 0x0A, 0x02, 0x0D, 0x03},
                    {}},
        RequestCase{"TooManyCoils",
                    [](Modbus& m) {
                        const std::vector<std::int16_t> values(801, 1);
                        m.writeMultipleCoils(1, 0, 801, values.data());
                    },
                    writeCoilsRequest(800),
                    {"Warning: Writing to too many coils (801 > 800), truncating operation."}},
        RequestCase{"RegistersHighByteFirst",
                    [](Modbus& m) { m.writeMultipleHoldingRegisters(1, 0x0020, 3, registers(3).data()); },
                    writeRegistersRequest(3),
                    {}},
        RequestCase{"TooManyRegisters",
                    [](Modbus& m) { m.writeMultipleHoldingRegisters(1, 0x0020, 101, registers(101).data()); },
                    writeRegistersRequest(100),
                    {"Warning: Trying to write to too many registers."}}),
    [](const ::testing::TestParamInfo<RequestCase>& info) { return info.param.name; });

struct ExceptionCase {
    std::uint8_t code;
    int result;
    const char* warning;
};

class ModbusExceptions : public ModbusFrames, public ::testing::WithParamInterface<ExceptionCase> {};

// An exception reply is shorter than the register reply, so the master
// recognises it when the rest does not come.
TEST_P(ModbusExceptions, GiveTheCodeNegatedAndItsText) {
    testing_support::CapturedLog log;
    port->answerNextRequestWith(withCrc({0x01, 0x83, GetParam().code}));
    std::int16_t dest[2] = {11, 22};
    EXPECT_EQ(master.readMultipleHoldingRegisters(1, 0, 2, dest), GetParam().result);
    EXPECT_EQ(log.complaints(), Warnings{std::string("Warning: ") + GetParam().warning});
    EXPECT_EQ(dest[0], 11);
}

INSTANTIATE_TEST_SUITE_P(Codes, ModbusExceptions,
                         ::testing::Values(ExceptionCase{0, -17, "Invalid exception code 0."},
                                           ExceptionCase{1, -1, "Illegal function code"},
                                           ExceptionCase{2, -2, "Illegal data address"},
                                           ExceptionCase{4, -4, "Slave device or server failure"},
                                           ExceptionCase{9, -9, "Not defined in modbus specification"},
                                           ExceptionCase{11, -11, "Target device failed to respond"},
                                           ExceptionCase{12, -17, "Invalid exception code 12."},
                                           ExceptionCase{255, -17, "Invalid exception code 255."}));

// The exception reply is known by its function code and complete at its
// fifth byte: the master does not wait for the length of the reply it
// expected, nor take what follows for part of it.
TEST_F(ModbusFrames, AnExceptionReplyEndsAtItsFifthByte) {
    testing_support::CapturedLog log;
    Bytes reply = withCrc({0x01, 0x83, 0x02});
    reply.insert(reply.end(), {0x01, 0x03, 0x04});
    port->answerNextRequestWith(reply);
    std::int16_t dest[2] = {11, 22};
    EXPECT_EQ(master.readMultipleHoldingRegisters(1, 0, 2, dest), -2);
    EXPECT_EQ(log.complaints(), Warnings{"Warning: Illegal data address"});
}

struct VerdictCase {
    const char* name;
    Bytes reply; // to a read of two holding registers from slave 1
    int result;
    const char* warning;
};

class ModbusVerdicts : public ModbusFrames, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(ModbusVerdicts, FailWithTheirCodeAndLeaveTheDestinationAlone) {
    testing_support::CapturedLog log;
    port->answerNextRequestWith(GetParam().reply);
    std::vector<std::int16_t> dest(2, 77);
    EXPECT_EQ(master.readMultipleHoldingRegisters(1, 0, 2, dest.data()), GetParam().result);
    EXPECT_THAT(log.complaints(),
                ::testing::ElementsAre(::testing::StartsWith(std::string("Warning: ") + GetParam().warning)));
    EXPECT_EQ(dest, (std::vector<std::int16_t>{77, 77}));
}

Bytes withWrongCrc(const Bytes& frame) {
    Bytes reply = withCrc(frame);
    reply.back() ^= 0x01;
    return reply;
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ModbusVerdicts,
    ::testing::Values(
        VerdictCase{"Silence", {}, -12, "Communication timed out."},
        VerdictCase{"CutShort", {0x01, 0x03, 0x04, 0x12, 0x34, 0x56}, -12, "Communication timed out."},
        // Five bytes with a right CRC that are not the exception reply of the
        // request end like any other incomplete reply, never as a count.
        VerdictCase{"FiveBytesOfAnotherFunction", withCrc({0x01, 0x06, 0x01}), -12,
                    "Communication timed out."},
        VerdictCase{"ExceptionOfAnotherSlave", withCrc({0x02, 0x83, 0x02}), -12, "Communication timed out."},
        VerdictCase{"CorruptedCrc", withWrongCrc({0x01, 0x03, 0x04, 0x12, 0x34, 0x56, 0x78}), -16,
                    "Invalid crc received: 0x"},
        VerdictCase{"CorruptedExceptionCrc", withWrongCrc({0x01, 0x83, 0x02}), -16,
                    "Invalid crc received: 0x"},
        // A byte count above the request's would have the caller's array
        // overrun; the frame is whole and its CRC right all the same.
        VerdictCase{"MoreRegistersThanAsked", withCrc({0x01, 0x03, 0x06, 0x12, 0x34, 0x56, 0x78}), -18,
                    "Reply does not match the request."},
        VerdictCase{"FewerRegistersThanAsked", withCrc({0x01, 0x03, 0x02, 0x12, 0x34, 0x56, 0x78}), -18,
                    "Reply does not match the request."},
        VerdictCase{"AnotherSlave", withCrc({0x02, 0x03, 0x04, 0x12, 0x34, 0x56, 0x78}), -18,
                    "Reply does not match the request."},
        VerdictCase{"AnotherFunction", withCrc({0x01, 0x04, 0x04, 0x12, 0x34, 0x56, 0x78}), -18,
                    "Reply does not match the request."}),
    [](const ::testing::TestParamInfo<VerdictCase>& info) { return info.param.name; });

TEST_F(ModbusFrames, CrcWarningShowsBothValuesInTheLineOrder) {
    testing_support::CapturedLog log;
    const Bytes right = withCrc({0x01, 0x03, 0x02, 0x12, 0x34});
    port->answerNextRequestWith({0x01, 0x03, 0x02, 0x12, 0x34, 0x00, 0x0A});
    std::int16_t dest = 0;
    EXPECT_EQ(master.readMultipleHoldingRegisters(1, 0, 1, &dest), -16);
    char calculated[8];
    std::snprintf(calculated, sizeof calculated, "%02x%02x", right[5], right[6]);
    EXPECT_EQ(log.complaints(), Warnings{std::string("Warning: Invalid crc received: 0x0a - calculated: 0x") +
                                         calculated + "."});
}

TEST_F(ModbusFrames, MoreThanTheLargestPacketIsTooMuchData) {
    testing_support::CapturedLog log;
    // 2100 coils would need a 268-byte reply.
    port->answerNextRequestWith(Bytes(300, 0x01));
    std::vector<std::int16_t> dest(2100, 7);
    EXPECT_EQ(master.readMultipleCoils(1, 0, 2100, dest.data()), -15);
    EXPECT_EQ(log.complaints(), Warnings{"Warning: Too much data."});
    EXPECT_EQ(dest.front(), 7);
}

TEST_F(ModbusFrames, RepliesFillTheDestinationAndCountTheValues) {
    port->answerNextRequestWith(withCrc({0x01, 0x03, 0x04, 0xFF, 0x12, 0x00, 0x05}));
    port->answerNextRequestWith(withCrc({0x01, 0x01, 0x02, 0x0D, 0x03}));
    port->answerNextRequestWith(withCrc({0x01, 0x10, 0x00, 0x20, 0x00, 0x03}));
    std::int16_t registersRead[2] = {};
    EXPECT_EQ(master.readMultipleHoldingRegisters(1, 0, 2, registersRead), 2);
    EXPECT_EQ(registersRead[0], static_cast<std::int16_t>(0xFF12));
    EXPECT_EQ(registersRead[1], 5);
    std::vector<std::int16_t> coils(10, 9);
    EXPECT_EQ(master.readMultipleCoils(1, 0, 10, coils.data()), 10);
    EXPECT_EQ(coils, (std::vector<std::int16_t>{1, 0, 1, 1, 0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(master.writeMultipleHoldingRegisters(1, 0x0020, 3, registers(3).data()), 3);
}

struct OpeningCase {
    const char* name;
    std::function<void(ScriptedCom&)> prepare;
    int result;
    Warnings warnings;
};

class ModbusOpening : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(ModbusOpening, TakesTheInitialByteAndFailsOnlyWhenThePortStaysClosed) {
    const auto port = ScriptedCom::create();
    GetParam().prepare(*port);
    Modbus master(port);
    testing_support::CapturedLog log;
    EXPECT_EQ(master.open(), GetParam().result);
    EXPECT_EQ(log.complaints(), GetParam().warnings);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModbusOpening,
    ::testing::Values(
        OpeningCase{"Greeting", [](ScriptedCom& p) { p.greetOnOpenWith({0x00}); }, 0, {}},
        OpeningCase{"OtherByte",
                    [](ScriptedCom& p) {
                        p.greetOnOpenWith({0xF8, 0x02});
                    },
                    0,
                    {"Warning: Initial character is not 0x00 but 0xf8."}},
        OpeningCase{"Silence", [](ScriptedCom&) {}, 0, {"Warning: Error reading initial character: Timeout"}},
        OpeningCase{"PortStaysClosed",
                    [](ScriptedCom& p) { p.stayClosedOnOpen(); },
                    -1,
                    {"Warning: Failed opening device \"scripted\"!"}}),
    [](const ::testing::TestParamInfo<OpeningCase>& info) { return info.param.name; });

TEST(ModbusClosing, PortFailuresAreLoggedNeverThrown) {
    const auto port = ScriptedCom::create();
    testing_support::CapturedLog log;
    {
        Modbus master(port);
        port->failOnClose("Bad file descriptor");
        master.close();
        EXPECT_EQ(log.complaints(), Warnings{"Warning: Error closing connection: Bad file descriptor"});
    }
    // The master's destructor closes once more.
    EXPECT_EQ(log.complaints().size(), 2U);
}

} // namespace
