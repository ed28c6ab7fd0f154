// Every transfer fed with damaged forms of its right reply: each one must end
// in a failure with a warning, never in a count, never touching the caller's
// array beyond what was asked, never hanging (the scripted line answers a
// wait on silence at once).

#include "Frames.h"
#include "ScriptedCom.h"
#include "orvocom/modbus/Modbus.h"
#include "testing/CapturedLog.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using modbus_testing::Bytes;
using modbus_testing::ScriptedCom;
using modbus_testing::withCrc;
using orvocom::modbus::Modbus;

constexpr std::uint16_t mutationCount = 10;

struct Transfer {
    const char* name;
    // The call with a destination (or source) of exactly `mutationCount` values.
    std::function<int(Modbus&, std::int16_t*)> call;
    Bytes reply; // the right one, without its CRC
    // The offsets of the fields the reply must repeat or derive from the request.
    std::vector<std::size_t> checkedFields;
};

std::vector<Transfer> transfers() {
    constexpr std::uint16_t n = mutationCount;
    return {
        {"ReadCoils",
         [](Modbus& m, std::int16_t* d) { return m.readMultipleCoils(1, 4, n, d); },
         {0x01, 0x01, 0x02, 0xA5, 0x02},
         {0, 1, 2}},
        {"ReadInputs",
         [](Modbus& m, std::int16_t* d) { return m.readMultipleInputs(1, 4, n, d); },
         {0x01, 0x02, 0x02, 0x5A, 0x01},
         {0, 1, 2}},
        {"ReadHoldingRegisters",
         [](Modbus& m, std::int16_t* d) { return m.readMultipleHoldingRegisters(1, 4, n, d); },
         [] {
             Bytes reply{0x01, 0x03, 2 * n};
             reply.resize(3 + 2 * n, 0x42);
             return reply;
         }(),
         {0, 1, 2}},
        {"ReadInputRegisters",
         [](Modbus& m, std::int16_t* d) { return m.readMultipleInputRegisters(1, 4, n, d); },
         [] {
             Bytes reply{0x01, 0x04, 2 * n};
             reply.resize(3 + 2 * n, 0x24);
             return reply;
         }(),
         {0, 1, 2}},
        {"WriteSingleCoil",
         [](Modbus& m, std::int16_t*) { return m.writeSingleCoil(1, 4, 1); },
         {0x01, 0x05, 0x00, 0x04, 0xFF, 0x00},
         {0, 1, 2, 3, 4, 5}},
        {"WriteSingleRegister",
         [](Modbus& m, std::int16_t*) { return m.writeSingleHoldingRegister(1, 4, 0x1234); },
         {0x01, 0x06, 0x00, 0x04, 0x12, 0x34},
         {0, 1, 2, 3, 4, 5}},
        {"WriteCoils",
         [](Modbus& m, std::int16_t* s) { return m.writeMultipleCoils(1, 4, n, s); },
         {0x01, 0x0F, 0x00, 0x04, 0x00, n},
         {0, 1, 2, 3, 4, 5}},
        {"WriteRegisters",
         [](Modbus& m, std::int16_t* s) { return m.writeMultipleHoldingRegisters(1, 4, n, s); },
         {0x01, 0x10, 0x00, 0x04, 0x00, n},
         {0, 1, 2, 3, 4, 5}},
    };
}

// Damaged replies: every truncation, every byte flipped (the CRC no longer
// fits), and every other value in each checked field with a CRC that fits (a
// slave that answers well-formed but wrongly).
std::vector<Bytes> mutationsOf(const Transfer& transfer) {
    const Bytes right = withCrc(transfer.reply);
    std::vector<Bytes> mutations;
    for (std::size_t length = 0; length < right.size(); ++length)
        mutations.emplace_back(right.begin(), right.begin() + static_cast<std::ptrdiff_t>(length));
    for (std::size_t at = 0; at < right.size(); ++at) {
        for (const std::uint8_t flip : {0x01, 0x80, 0xFF}) {
            Bytes mutation = right;
            mutation[at] ^= flip;
            mutations.push_back(mutation);
        }
    }
    for (const std::size_t field : transfer.checkedFields) {
        for (unsigned value = 0; value < 256; ++value) {
            if (value == transfer.reply[field])
                continue;
            Bytes mutation = transfer.reply;
            mutation[field] = static_cast<std::uint8_t>(value);
            mutations.push_back(withCrc(mutation));
        }
    }
    return mutations;
}

class ReplyMutation : public ::testing::TestWithParam<Transfer> {};

TEST_P(ReplyMutation, EveryDamagedReplyFailsWithAWarning) {
    const auto port = ScriptedCom::create();
    port->greetOnOpenWith({0x00});
    Modbus master(port);
    ASSERT_EQ(master.open(), 0);
    for (const Bytes& mutation : mutationsOf(GetParam())) {
        testing_support::CapturedLog log;
        port->answerNextRequestWith(mutation);
        // Exactly as many values as asked, so that the sanitizer sees any
        // write beyond them.
        std::vector<std::int16_t> values(mutationCount, 3);
        const int result = GetParam().call(master, values.data());
        SCOPED_TRACE(::testing::PrintToString(mutation));
        EXPECT_LE(result, 0);
        EXPECT_EQ(log.complaints().size(), 1U);
        EXPECT_EQ(values, std::vector<std::int16_t>(mutationCount, 3));
    }
    // The right reply still counts.
    port->answerNextRequestWith(withCrc(GetParam().reply));
    std::vector<std::int16_t> values(mutationCount, 3);
    EXPECT_GT(GetParam().call(master, values.data()), 0);
}

INSTANTIATE_TEST_SUITE_P(Transfers, ReplyMutation, ::testing::ValuesIn(transfers()),
                         [](const ::testing::TestParamInfo<Transfer>& info) { return info.param.name; });

} // namespace
