// The simulated bootloader on its own: the framing it accepts, what it
// refuses, and the misbehaviour tests ask of it.

#include "Stm32BootloaderSimulator.h"

#include <gtest/gtest.h>

namespace {

using trenvik::bootloader::simulation::Bytes;
using trenvik::bootloader::simulation::Stm32BootloaderSimulator;
using trenvik::bootloader::simulation::Stm32Faults;

constexpr std::uint8_t simAck = 0x79;
constexpr std::uint8_t simNack = 0x1F;

Bytes simAddress(std::uint32_t address) {
    Bytes frame{std::uint8_t(address >> 24), std::uint8_t(address >> 16), std::uint8_t(address >> 8),
                std::uint8_t(address)};
    frame.push_back(frame[0] ^ frame[1] ^ frame[2] ^ frame[3]);
    return frame;
}

Bytes simWriteFrame(const Bytes& data) {
    Bytes frame{std::uint8_t(data.size() - 1)};
    frame.insert(frame.end(), data.begin(), data.end());
    std::uint8_t sum = 0;
    for (std::uint8_t byte : frame)
        sum ^= byte;
    frame.push_back(sum);
    return frame;
}

// All replies joined, as the line carries them.
Bytes simJoined(const std::vector<Bytes>& pieces) {
    Bytes joined;
    for (const Bytes& piece : pieces)
        joined.insert(joined.end(), piece.begin(), piece.end());
    return joined;
}

Bytes simExchange(Stm32BootloaderSimulator& simulator, const Bytes& request) {
    return simJoined(simulator.receive(request));
}

TEST(Stm32BootloaderSimulator, AnswersTheIdentifyingCommands) {
    Stm32BootloaderSimulator simulator;
    EXPECT_EQ(simExchange(simulator, {0x7F}), Bytes{simAck});
    EXPECT_EQ(simExchange(simulator, {0x01, 0xFE}), (Bytes{simAck, 0x22, 0x00, 0x00, simAck}));
    EXPECT_EQ(simExchange(simulator, {0x02, 0xFD}), (Bytes{simAck, 0x01, 0x04, 0x10, simAck}));
    EXPECT_EQ(simExchange(simulator, {0x00, 0xFF}),
              (Bytes{simAck, 7, 0x22, 0x00, 0x01, 0x02, 0x11, 0x21, 0x31, 0x43, simAck}));
}

TEST(Stm32BootloaderSimulator, WritesReadsAndErases) {
    Stm32BootloaderSimulator simulator;
    simExchange(simulator, {0x7F});
    const Bytes data{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(simExchange(simulator, {0x31, 0xCE}), Bytes{simAck});
    EXPECT_EQ(simExchange(simulator, simAddress(0x08000404)), Bytes{simAck});
    EXPECT_EQ(simExchange(simulator, simWriteFrame(data)), Bytes{simAck});
    EXPECT_EQ(Bytes(simulator.flash().begin() + 0x404, simulator.flash().begin() + 0x40C), data);

    EXPECT_EQ(simExchange(simulator, {0x11, 0xEE}), Bytes{simAck});
    EXPECT_EQ(simExchange(simulator, simAddress(0x08000402)), Bytes{simAck});
    EXPECT_EQ(simExchange(simulator, {0x03, 0xFC}), (Bytes{simAck, 0xFF, 0xFF, 1, 2}));

    // Page 1 holds the data; erasing page 0 leaves it, erasing page 1 clears it.
    EXPECT_EQ(simExchange(simulator, {0x43, 0xBC}), Bytes{simAck});
    EXPECT_EQ(simExchange(simulator, {0x00, 0x00, 0x00}), Bytes{simAck});
    EXPECT_EQ(simulator.flash()[0x404], 1);
    EXPECT_EQ(simExchange(simulator, {0x43, 0xBC}), Bytes{simAck});
    EXPECT_EQ(simExchange(simulator, {0x00, 0x01, 0x01}), Bytes{simAck});
    EXPECT_EQ(simulator.flash()[0x404], 0xFF);

    simExchange(simulator, {0x31, 0xCE});
    simExchange(simulator, simAddress(0x08000000));
    simExchange(simulator, simWriteFrame(data));
    EXPECT_EQ(simExchange(simulator, {0x43, 0xBC}), Bytes{simAck});
    EXPECT_EQ(simExchange(simulator, {0xFF, 0x00}), Bytes{simAck});
    EXPECT_EQ(simulator.flash(), Bytes(Stm32BootloaderSimulator::flashSize, 0xFF));

    EXPECT_EQ(simExchange(simulator, {0x21, 0xDE}), Bytes{simAck});
    EXPECT_EQ(simExchange(simulator, simAddress(0x08000000)), Bytes{simAck});
    EXPECT_EQ(simulator.goAddress(), 0x08000000u);
    EXPECT_FALSE(simulator.inBootloader());
    EXPECT_EQ(simExchange(simulator, {0x7F}), Bytes{});
}

struct SimulatorRefusal {
    const char* name;
    Bytes command;
    Bytes frame;
};

class SimulatorRefuses : public ::testing::TestWithParam<SimulatorRefusal> {};

TEST_P(SimulatorRefuses, WithANackAndWaitsForTheNextCommand) {
    Stm32BootloaderSimulator simulator;
    simExchange(simulator, {0x7F});
    if (!GetParam().command.empty()) {
        ASSERT_EQ(simExchange(simulator, GetParam().command), Bytes{simAck});
    }
    EXPECT_EQ(simExchange(simulator, GetParam().frame), Bytes{simNack});
    EXPECT_EQ(simulator.flash(), Bytes(Stm32BootloaderSimulator::flashSize, 0xFF));
    EXPECT_EQ(simExchange(simulator, {0x01, 0xFE}).front(), simAck);
}

Bytes simCorrupted(Bytes frame) {
    frame.back() ^= 0x01;
    return frame;
}

INSTANTIATE_TEST_SUITE_P(
    Frames, SimulatorRefuses,
    ::testing::Values(SimulatorRefusal{"CommandComplement", {}, {0x31, 0xCF}},
                      SimulatorRefusal{"UnknownCommand", {}, {0x63, 0x9C}},
                      SimulatorRefusal{
                          "AddressCheckByte", {0x11, 0xEE}, simCorrupted(simAddress(0x08000000))},
                      SimulatorRefusal{"AddressOutsideFlash", {0x11, 0xEE}, simAddress(0x08020000)},
                      SimulatorRefusal{"UnalignedWriteAddress", {0x31, 0xCE}, simAddress(0x08000002)},
                      SimulatorRefusal{"EraseListCheckByte", {0x43, 0xBC}, {0x00, 0x00, 0x01}},
                      SimulatorRefusal{"ErasePageOutsideFlash", {0x43, 0xBC}, {0x00, 0x80, 0x80}},
                      SimulatorRefusal{"GlobalEraseCheckByte", {0x43, 0xBC}, {0xFF, 0x01}}),
    [](const ::testing::TestParamInfo<SimulatorRefusal>& info) { return info.param.name; });

TEST(Stm32BootloaderSimulator, RefusesWriteDataWithAWrongCheckByte) {
    Stm32BootloaderSimulator simulator;
    simExchange(simulator, {0x7F, 0x31, 0xCE});
    simExchange(simulator, simAddress(0x08000000));
    EXPECT_EQ(simExchange(simulator, simCorrupted(simWriteFrame({1, 2, 3, 4}))), Bytes{simNack});
    EXPECT_EQ(simulator.flash(), Bytes(Stm32BootloaderSimulator::flashSize, 0xFF));
}

TEST(Stm32BootloaderSimulator, RefusesAReadPastTheEndOfFlash) {
    Stm32BootloaderSimulator simulator;
    simExchange(simulator, {0x7F, 0x11, 0xEE});
    simExchange(simulator, simAddress(0x0801FF80));
    EXPECT_EQ(simExchange(simulator, {0xFF, 0x00}), Bytes{simNack});
}

TEST(Stm32BootloaderSimulator, InjectsANackAtTheChosenStep) {
    Stm32Faults faults;
    faults.nackAtStep = 2;
    Stm32BootloaderSimulator simulator(faults);
    EXPECT_EQ(simExchange(simulator, {0x7F}), Bytes{simAck});
    EXPECT_EQ(simExchange(simulator, {0x31, 0xCE}), Bytes{simAck});
    EXPECT_EQ(simExchange(simulator, simAddress(0x08000000)), Bytes{simNack});
    EXPECT_EQ(simExchange(simulator, {0x01, 0xFE}).front(), simAck);
}

TEST(Stm32BootloaderSimulator, FallsSilentAfterTheChosenByteCount) {
    Stm32Faults faults;
    faults.silentAfterBytes = 4;
    Stm32BootloaderSimulator simulator(faults);
    EXPECT_EQ(simExchange(simulator, {0x7F, 0x11, 0xEE}), (Bytes{simAck, simAck}));
    EXPECT_EQ(simExchange(simulator, simAddress(0x08000000)), Bytes{});
    EXPECT_EQ(simExchange(simulator, {0x01, 0xFE}), Bytes{});
}

TEST(Stm32BootloaderSimulator, CutsLongRepliesAtTheChosenOffsets) {
    Stm32Faults faults;
    faults.splitOffsets = {3, 1, 40};
    Stm32BootloaderSimulator simulator(faults);
    EXPECT_EQ(simulator.receive({0x7F}), std::vector<Bytes>{{simAck}});
    const std::vector<Bytes> pieces = simulator.receive({0x01, 0xFE});
    EXPECT_EQ(pieces, (std::vector<Bytes>{{simAck}, {0x22, 0x00}, {0x00, simAck}}));
}

TEST(Stm32BootloaderSimulator, KeepsEveryRequestFrame) {
    Stm32BootloaderSimulator simulator;
    simulator.receive({0x7F, 0x31, 0xCE});
    simulator.receive(simAddress(0x08000000));
    simulator.receive(simWriteFrame({9, 8, 7, 6}));
    EXPECT_EQ(
        simulator.requests(),
        (std::vector<Bytes>{{0x7F}, {0x31, 0xCE}, simAddress(0x08000000), simWriteFrame({9, 8, 7, 6})}));
}

} // namespace
