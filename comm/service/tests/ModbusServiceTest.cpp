// The typed service against libmodbus as the slave on a pseudo-terminal: the
// register images a value leaves in the slave, and back.

#include "mbservice/ModbusService.h"

#include "Frames.h"
#include "LibmodbusSlave.h"
#include "PtyLine.h"
#include "ScriptedCom.h"
#include "testing/CapturedLog.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <tuple>

namespace {

using modbus_testing::Bytes;
using modbus_testing::LibmodbusSlave;
using modbus_testing::PtyPair;
using modbus_testing::ScriptedCom;
using modbus_testing::serialPortOn;
using modbus_testing::withCrc;
using Words = std::vector<std::uint16_t>;

// One register for each 16-bit address, so that 0xFFFE and 0xFFFF exist as well.
constexpr int allRegisters = 0x10000;

// Connects a service to a libmodbus slave over a pseudo-terminal pair and lets tests look into the
// slave's registers directly, so that an error made alike in writing and reading cannot cancel
// out.
class ServiceAgainstLibmodbus : public ::testing::Test {
protected:
    ServiceAgainstLibmodbus() { EXPECT_TRUE(service.connect(serialPortOn(pair))); }

    // Copies the words out inside the callback, so the result does not refer to the slave's tables
    // afterwards.
    Words registersAt(unsigned short address, std::size_t count) {
        Words words;
        slave.withTables([&](modbus_mapping_t& tables) {
            words.assign(tables.tab_registers + address, tables.tab_registers + address + count);
        });
        return words;
    }
    void setRegisters(unsigned short address, const Words& words) {
        slave.withTables([&](modbus_mapping_t& tables) {
            std::copy(words.begin(), words.end(), tables.tab_registers + address);
        });
    }
    std::uint8_t lastFunction() { return slave.requests().back().at(1); }

    // The order matters: the slave is built on the pair, and destruction runs backwards, so the
    // service goes first and the pair last.
    PtyPair pair;
    LibmodbusSlave slave{pair, 1, {0, 0, allRegisters, 0}, true};
    ModbusService service;
};

// One value type's round trip, with the request and the registers it should produce. The typed
// calls sit inside a std::function so that cases of different types fit one parameter type.
struct ImageCase {
    const char* name;
    // Writes the value at 0x0010, reads it back and says whether it came back.
    std::function<bool(ModbusService&)> writeAndReadBack;
    // The function code expected of the write: 6 for one register, 16 for several.
    std::uint8_t function;
    // The words expected from address 0x0010 on, most significant first; its length also sets how
    // many registers are compared.
    Words image;
};

template <typename Value>
ImageCase imageCase(const char* name, bool (ModbusService::*write)(const unsigned short&, const Value&),
                    bool (ModbusService::*read)(const unsigned short&, Value&), Value value,
                    std::uint8_t function, Words image) {
    // Captures by copy, since the lambda runs long after this function has returned.
    return {name,
            [=](ModbusService& service) {
                const unsigned short object = 0x0010;
                // Starts as zero, and the listed values are all non-zero, so a read that reports
                // success without storing anything still fails the case.
                Value back{};
                return (service.*write)(object, value) && (service.*read)(object, back) && back == value;
            },
            function, std::move(image)};
}

class ServiceImages : public ServiceAgainstLibmodbus, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(ServiceImages, ValueLeavesItsRegisterImageAndComesBack) {
    EXPECT_TRUE(GetParam().writeAndReadBack(service));
    const auto requests = slave.requests();
    // Exactly one write and one read, even for values of four registers.
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[0].at(1), GetParam().function);
    // Function 3 reads holding registers, whatever the width.
    EXPECT_EQ(requests[1].at(1), 3);
    EXPECT_EQ(registersAt(0x0010, GetParam().image.size()), GetParam().image);
}

// Negative and asymmetric values expose a wrong byte or word order: -2 as 8 bits is 0xFE, hence
// 0xFECC, while 0x0102030405060708 has a different word in each register.
INSTANTIATE_TEST_SUITE_P(
    Types, ServiceImages,
    ::testing::Values(
        imageCase<signed char>("Int8", &ModbusService::writeInt8, &ModbusService::readInt8, -2, 6, {0xFECC}),
        imageCase<unsigned char>("UInt8", &ModbusService::writeUInt8, &ModbusService::readUInt8, 0xF8, 6,
                                 {0xF8CC}),
        imageCase<bool>("Bool", &ModbusService::writeBool, &ModbusService::readBool, true, 6, {0x01CC}),
        imageCase<short>("Int16", &ModbusService::writeInt16, &ModbusService::readInt16, -2, 6, {0xFFFE}),
        imageCase<unsigned short>("UInt16", &ModbusService::writeUInt16, &ModbusService::readUInt16, 0xABCD,
                                  6, {0xABCD}),
        imageCase<int>("Int32", &ModbusService::writeInt32, &ModbusService::readInt32, 0x12345678, 16,
                       {0x1234, 0x5678}),
        imageCase<unsigned>("UInt32", &ModbusService::writeUInt32, &ModbusService::readUInt32, 0xFEDCBA98U,
                            16, {0xFEDC, 0xBA98}),
        imageCase<float>("Float", &ModbusService::writeFloat, &ModbusService::readFloat, 1.0F, 16,
                         {0x3F80, 0x0000}),
        imageCase<std::int64_t>("Int64", &ModbusService::writeInt64, &ModbusService::readInt64, -2, 16,
                                {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFE}),
        imageCase<std::uint64_t>("UInt64", &ModbusService::writeUInt64, &ModbusService::readUInt64,
                                 0x0102030405060708ULL, 16, {0x0102, 0x0304, 0x0506, 0x0708}),
        imageCase<double>("Double", &ModbusService::writeDouble, &ModbusService::readDouble, 1.0, 16,
                          {0x3FF0, 0x0000, 0x0000, 0x0000})),
    [](const ::testing::TestParamInfo<ImageCase>& info) { return info.param.name; });

TEST_F(ServiceAgainstLibmodbus, EightBitValuesAreTheHighByte) {
    // The low bytes are 0x12 on purpose: a read that used them would give 18 instead of -1 or 255,
    // and true for the Boolean.
    setRegisters(0x0020, {0xFF12, 0x0012});
    signed char int8 = 0;
    unsigned char uint8 = 0;
    // Starts as true so that the false expected below can only come from the read.
    bool boolean = true;
    EXPECT_TRUE(service.readInt8(0x0020, int8));
    EXPECT_TRUE(service.readUInt8(0x0020, uint8));
    EXPECT_TRUE(service.readBool(0x0021, boolean));
    EXPECT_EQ(int8, -1);
    EXPECT_EQ(uint8, 255);
    EXPECT_FALSE(boolean);
}

TEST_F(ServiceAgainstLibmodbus, ProgramIdIsTheLastTwoRegisters) {
    setRegisters(0xFFFE, {0x0001, 0x0002});
    unsigned identifier = 0;
    EXPECT_TRUE(service.getProgramId(identifier));
    // 0x0001 is the high word: 1 * 65536 + 2 = 65538.
    EXPECT_EQ(identifier, 65538U);
}

TEST_F(ServiceAgainstLibmodbus, ASecondConnectKeepsTheFirstPort) {
    const auto other = ScriptedCom::create();
    // True although the port is not used, because the service is connected already; the write
    // below must then reach the libmodbus slave and leave the scripted port without a request.
    EXPECT_TRUE(service.connect(other));
    EXPECT_TRUE(service.writeInt16(0x0030, 7));
    // The braces make a list with the one word 7, not seven words.
    EXPECT_EQ(registersAt(0x0030, 1), Words{7});
    EXPECT_TRUE(other->requests().empty());
}

TEST_F(ServiceAgainstLibmodbus, DisconnectedServiceRefusesQuietly) {
    EXPECT_TRUE(service.disconnect());
    // Capturing starts after the successful disconnect, so any line found comes from the refused
    // calls.
    testing_support::CapturedLog log;
    int value = 3;
    EXPECT_FALSE(service.readInt32(0x0010, value));
    EXPECT_FALSE(service.writeInt32(0x0010, value));
    EXPECT_FALSE(service.disconnect());
    EXPECT_EQ(value, 3);
    EXPECT_TRUE(log.lines().empty());
}

// The debugger's view of the service: reading ahead is for derived classes.
class ReadingAheadService : public ModbusService {
public:
    using ModbusService::forgetReadAhead;
    using ModbusService::readAhead;
};

// The same setting as the fixture above, but with a service that opens up the read-ahead methods
// and a view of the requests as the slave received them.
class ReadAheadAgainstLibmodbus : public ::testing::Test {
protected:
    ReadAheadAgainstLibmodbus() { EXPECT_TRUE(reader.connect(serialPortOn(readerPair))); }

    // The requests as (function, first address, count).
    std::vector<std::tuple<int, int, int>> readerRequests() {
        std::vector<std::tuple<int, int, int>> seen;
        // Byte 0 of a request is the slave address and byte 1 the function; the address and the
        // count follow, high byte first, so 0x01, 0x64 is 0x164.
        for (const Bytes& request : readerSlave.requests())
            seen.emplace_back(request.at(1), request.at(2) << 8 | request.at(3),
                              request.at(4) << 8 | request.at(5));
        return seen;
    }
    void setReaderRegisters(unsigned short address, const Words& words) {
        readerSlave.withTables([&](modbus_mapping_t& tables) {
            std::copy(words.begin(), words.end(), tables.tab_registers + address);
        });
    }

    PtyPair readerPair;
    LibmodbusSlave readerSlave{readerPair, 1, {0, 0, allRegisters, 0}, true};
    ReadingAheadService reader;
};

// Neighbouring objects come in one request each run (a lone object is left to
// its typed read), and the typed reads are answered from it without asking
// the board, until the read-ahead is forgotten or the object written.
TEST_F(ReadAheadAgainstLibmodbus, NeighboursComeInOneRequestAndAnswerTheTypedReads) {
    // Holds a 16-bit 7 at 0x20, a 32-bit 0x00010002 at 0x21 and an 8-bit -2 in the high byte of
    // 0x23.
    setReaderRegisters(0x20, {0x0007, 0x0001, 0x0002, 0xFE00, 0x0000, 0x0000, 0x0000, 0x0000});
    setReaderRegisters(0x30, {0x3FF0, 0x0000, 0x0000, 0x0000});
    setReaderRegisters(0x40, {0x0011, 0x0022});
    // The sizes are in bytes: 2, 4 and 1 from 0x20 on take 1 + 2 + 1 = 4 registers. The 8-byte
    // object at 0x30 has no neighbour and causes no request, and the pair at 0x40 takes 2.
    reader.readAhead({{0x20, 2}, {0x21, 4}, {0x23, 1}, {0x30, 8}, {0x40, 2}, {0x41, 2}});
    EXPECT_THAT(readerRequests(),
                testing::ElementsAre(std::make_tuple(3, 0x20, 4), std::make_tuple(3, 0x40, 2)));

    // Changes the board's value after the read-ahead, so that the read below shows where its
    // answer comes from: 7 from the store, 8 from the board.
    setReaderRegisters(0x20, {0x0008});
    short int16 = 0;
    int int32 = 0;
    signed char int8 = 0;
    unsigned short second = 0;
    EXPECT_TRUE(reader.readInt16(0x20, int16));
    EXPECT_TRUE(reader.readInt32(0x21, int32));
    EXPECT_TRUE(reader.readInt8(0x23, int8));
    EXPECT_TRUE(reader.readUInt16(0x41, second));
    // Still the two read-ahead requests: the four typed reads sent none.
    EXPECT_EQ(readerRequests().size(), 2U);
    EXPECT_EQ(int16, 7) << "the value as the pass fetched it";
    EXPECT_EQ(int32, 0x00010002);
    EXPECT_EQ(int8, -2);
    EXPECT_EQ(second, 0x22);

    // Another width than the one read ahead asks the board.
    EXPECT_TRUE(reader.readInt32(0x20, int32));
    EXPECT_EQ(readerRequests().back(), std::make_tuple(3, 0x20, 2));

    // Writing drops the stored entry, so the following read has to fetch the 5 from the board.
    EXPECT_TRUE(reader.writeUInt16(0x41, 5));
    EXPECT_TRUE(reader.readUInt16(0x41, second));
    EXPECT_EQ(readerRequests().back(), std::make_tuple(3, 0x41, 1));
    EXPECT_EQ(second, 5);

    reader.forgetReadAhead();
    // With the store emptied, the read returns the 8 set on the board earlier.
    EXPECT_TRUE(reader.readInt16(0x20, int16));
    EXPECT_EQ(int16, 8);
}

// A run never asks for more registers than one request may carry.
TEST_F(ReadAheadAgainstLibmodbus, LongRunsAreCutAtTheRequestLimit) {
    std::vector<plugin::service::ObjectExtent> objects;
    // 150 neighbouring objects of one register each, more than one request takes.
    for (unsigned short id = 0x100; id < 0x100 + 150; ++id)
        objects.push_back({id, 2});
    reader.readAhead(objects);
    // The first request carries 100 registers, so the second starts at 0x100 + 100 = 0x164 with
    // the remaining 50.
    EXPECT_THAT(readerRequests(),
                testing::ElementsAre(std::make_tuple(3, 0x100, 100), std::make_tuple(3, 0x164, 50)));
}

// A service on a port with scripted replies, for answers that a correct slave would not give.
class ServiceOnScriptedPort : public ::testing::Test {
protected:
    ServiceOnScriptedPort() {
        // Has to be set before connect, as the peer sends it the moment the port is opened.
        port->greetOnOpenWith({0x00});
        EXPECT_TRUE(service.connect(port));
    }

    std::shared_ptr<ScriptedCom> port = ScriptedCom::create();
    ModbusService service;
};

TEST_F(ServiceOnScriptedPort, SlaveAddressesOutsideOneTo247AreRefusedAndTheOldOneKept) {
    // An accepted 5 comes first, so that the refusals after it must keep an address other than the
    // initial 1; then both ends of the range are accepted.
    const std::vector<std::pair<unsigned char, bool>> cases = {{5, true},    {0, false},  {248, false},
                                                               {255, false}, {247, true}, {1, true}};
    unsigned char inForce = 1;
    for (const auto& [address, accepted] : cases) {
        EXPECT_EQ(service.setSlaveId(address), accepted) << int(address);
        if (accepted)
            inForce = address;
        short value = 0;
        // No reply is scripted, so the result is ignored; only the address byte of the request
        // sent matters.
        service.readInt16(0, value);
        EXPECT_EQ(port->requests().back().at(0), inForce) << int(address);
    }
}

TEST_F(ServiceOnScriptedPort, AnswerOfAnotherLengthIsAFailureAndLeavesTheValue) {
    // One register where the value needs two: the master refuses the reply.
    port->answerNextRequestWith(withCrc({0x01, 0x03, 0x02, 0x12, 0x34}));
    int value = 3;
    EXPECT_FALSE(service.readInt32(0x0010, value));
    EXPECT_EQ(value, 3);
    // A write echoed with another quantity.
    port->answerNextRequestWith(withCrc({0x01, 0x10, 0x00, 0x10, 0x00, 0x01}));
    EXPECT_FALSE(service.writeInt32(0x0010, value));
}

// A board that refuses a run (one without reading several objects at once)
// is asked for each object by its typed read.
TEST_F(ServiceOnScriptedPort, ARunTheBoardRefusesIsLeftToTheTypedReads) {
    // The fixture's service does not expose readAhead, so this test connects its own reader and
    // port.
    ReadingAheadService reader;
    const auto readerPort = ScriptedCom::create();
    readerPort->greetOnOpenWith({0x00});
    ASSERT_TRUE(reader.connect(readerPort));
    // An exception reply: function 3 with the top bit set, 0x83, followed by the exception code 2.
    readerPort->answerNextRequestWith(withCrc({0x01, 0x83, 0x02}));
    reader.readAhead({{0x10, 2}, {0x11, 2}});
    readerPort->answerNextRequestWith(withCrc({0x01, 0x03, 0x02, 0x12, 0x34}));
    short value = 0;
    EXPECT_TRUE(reader.readInt16(0x10, value));
    EXPECT_EQ(value, 0x1234);
    // The refused run and the typed read; the latter asks again for the one register at 0x10,
    // which shows that the refusal stored nothing.
    ASSERT_EQ(readerPort->requests().size(), 2U);
    EXPECT_EQ(readerPort->requests().back(), withCrc({0x01, 0x03, 0x00, 0x10, 0x00, 0x01}));
}

TEST(ServiceConnecting, PortThatDoesNotOpenLeavesTheServiceDisconnected) {
    const auto port = ScriptedCom::create();
    port->stayClosedOnOpen();
    ModbusService service;
    testing_support::CapturedLog log;
    EXPECT_FALSE(service.connect(port));
    // Exactly one warning, the one from the master: connect adds none of its own when opening
    // fails without an exception.
    EXPECT_EQ(log.complaints(), std::vector<std::string>{"Warning: Failed opening device \"scripted\"!"});
    // False shows that the failed connect kept no master.
    EXPECT_FALSE(service.disconnect());
}

TEST(ServiceConnecting, ConnectingNamesThePort) {
    const auto port = ScriptedCom::create();
    port->greetOnOpenWith({0x00});
    ModbusService service;
    testing_support::CapturedLog log;
    EXPECT_TRUE(service.connect(port));
    // Looks for the line among all those logged, and only at its end, so other lines and a prefix
    // are allowed.
    EXPECT_THAT(log.lines(),
                ::testing::Contains(::testing::EndsWith("Modbus communication started on \"scripted\".")));
}

TEST(ServiceConnecting, PortThatThrowsOnOpenIsNamedInTheWarning) {
    const auto port = ScriptedCom::create();
    port->failOnOpen("No such file or directory");
    ModbusService service;
    testing_support::CapturedLog log;
    EXPECT_FALSE(service.connect(port));
    // Here the service writes the warning itself, joining the port's name and the exception's
    // message.
    EXPECT_EQ(log.complaints(),
              std::vector<std::string>{"Warning: Error opening \"scripted\": No such file or directory!"});
    short value = 0;
    // The read fails because the master was released after the exception.
    EXPECT_FALSE(service.readInt16(0, value));
}

} // namespace
