#include "Harness.h"

namespace blocks::test {
namespace {

const char* const average = "PXR Average";

std::vector<Value> channels(const std::vector<Variant>& values) {
    std::vector<Value> result;
    for (std::size_t k = 0; k < values.size(); ++k)
        result.push_back(in("channel_" + std::to_string(k + 1), values[k]));
    return result;
}

Case averageOf(const std::string& title, const Variant& number, float result) {
    std::vector<Value> given = channels({1, 2, 6, 100, 200, 300, 400, 500, 600, 700});
    given.push_back(in("number", number));
    return Case(title, average).given(given).writes({out("average_value", result)});
}

const std::vector<Case> averageCases{
    averageOf("average of the first three channels", 3, 3.0f)
        .reads({in("number"), in("channel_1"), in("channel_2"), in("channel_3"), in("channel_4"),
                in("channel_5"), in("channel_6"), in("channel_7"), in("channel_8"), in("channel_9"),
                in("channel_10")}),
    averageOf("average of no channel takes the first", 0, 1.0f),
    averageOf("average of a negative number takes the first", -5, 1.0f),
    averageOf("average of more than ten takes ten", 12, 280.9f),
    averageOf("average of all ten", 10, 280.9f),
    averageOf("average of two", 2, 1.5f),
    Case("average sums in single precision", average)
        .given({in("number", 2), in("channel_1", 16777216), in("channel_2", 1)})
        .writes({out("average_value", 8388608.0f)}),
};

INSTANTIATE_TEST_SUITE_P(Average, BlockCase, testing::ValuesIn(averageCases), caseName);

} // namespace
} // namespace blocks::test
