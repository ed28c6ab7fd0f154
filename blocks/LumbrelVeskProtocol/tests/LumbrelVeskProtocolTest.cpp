#include "Harness.h"

#include <cstdint>

namespace blocks::test {
namespace {

const char* const protocol = "ZEB GmbH Lumbrel Vesk Protocol";

// The eight inputs, "in1" first.
std::vector<Value> inputs(const std::vector<Variant>& values) {
    std::vector<Value> result;
    for (std::size_t index = 0; index < values.size(); ++index)
        result.push_back(in("in" + std::to_string(index + 1), values[index]));
    return result;
}

// The eight outputs as bits of `byte`, "out1" the lowest.
std::vector<Value> outputs(unsigned byte) {
    std::vector<Value> result;
    for (int number = 1; number <= 8; ++number)
        result.push_back(out("out" + std::to_string(number), (byte >> (number - 1) & 1) != 0));
    return result;
}

// What an active step writes: the input byte, then the outputs of `output`.
std::vector<Value> activeWrites(std::uint8_t input, unsigned output) {
    std::vector<Value> result{state("input", input)};
    for (const Value& value : outputs(output))
        result.push_back(value);
    return result;
}

Case active(const std::string& title, const std::vector<Variant>& levels, unsigned output) {
    std::vector<Value> given = inputs(levels);
    given.push_back(in("active", true));
    given.push_back(in("output", static_cast<std::uint8_t>(output)));
    return Case(title, protocol).given(given);
}

const std::vector<Variant> none{false, false, false, false, false, false, false, false};

const std::vector<Case> lumbrelVeskProtocolCases{
    active("reads the eighth input first and the output byte last",
           {true, false, false, false, false, false, false, false}, 0)
        .reads({in("active"), in("in8"), in("in7"), in("in6"), in("in5"), in("in4"), in("in3"), in("in2"),
                in("in1"), in("output")})
        .writes(activeWrites(1, 0)),
    active("the eighth input is bit 7", {false, false, false, false, false, false, false, true}, 0)
        .writes(activeWrites(128, 0)),
    active("all inputs make 255", {true, true, true, true, true, true, true, true}, 0)
        .writes(activeWrites(255, 0)),
    active("an input above 1 sets the bits above its own", {0, 0, 3, 0, 0, 0, 0, 0}, 0)
        .writes(activeWrites(12, 0)),
    active("output A5 drives out1, out3, out6 and out8", none, 0xA5).writes(activeWrites(0, 0xA5)),
    Case("inactive writes false to every output only", protocol)
        .given({in("active", false), in("output", std::uint8_t{0xFF})})
        .reads({in("active")})
        .writes(outputs(0)),
    active("inactive keeps the input byte of the step before",
           {true, true, false, false, false, false, false, false}, 0x01)
        .writes(activeWrites(3, 0x01))
        .then()
        .given({in("active", false)})
        .writes(outputs(0)),
};

INSTANTIATE_TEST_SUITE_P(LumbrelVeskProtocol, BlockCase, testing::ValuesIn(lumbrelVeskProtocolCases),
                         caseName);

TEST(Protocol, RunsFromStartToStop) {
    LoadedBlock block(protocol);
    ASSERT_NE(block.unit(), nullptr);
    block.unit()->start();
    EXPECT_EQ(block.host().writes(), std::vector<std::string>{"write state running = bool true"});
    block.host().clearLog();
    block.unit()->stop();
    EXPECT_EQ(block.host().writes(), std::vector<std::string>{"write state running = bool false"});
}

} // namespace
} // namespace blocks::test
