#include "Harness.h"

#include <cstdint>
#include <limits>

namespace blocks::test {
namespace {

Case split(const std::string& title, const Variant& value, int decimals, std::int32_t integer,
           std::uint32_t digits) {
    return Case(title, "ZEB GmbH Float Splitter")
        .given({in("value", value), in("numdec", decimals)})
        .writes({out("intpart", integer), out("decpart", digits)});
}

const std::vector<Case> floatSplitterCases{
    split("two decimals", 1.23, 2, 1, 23).reads({in("value"), in("numdec")}),
    split("more decimals than the value has", 1.23, 3, 1, 230),
    split("negative value keeps its sign in the integer part only", -1.25, 2, -1, 25),
    split("negative value above minus one", -0.75, 1, 0, 7),
    split("single precision lies below 2 675", 2.675, 2, 2, 67),
    split("pi to three decimals", 3.14159, 3, 3, 141),
    split("no decimals truncates", 12.5, 0, 12, 0),
    split("integral value", 7, 5, 7, 0),
    split("digits beyond 32 bits keep the low bits", 0.5, 10, 0, 705032704),
    split("NaN gives zeros", std::numeric_limits<double>::quiet_NaN(), 2, 0, 0),
    split("integer part saturates", 3e9, 1, std::numeric_limits<std::int32_t>::max(), 0),
};

INSTANTIATE_TEST_SUITE_P(FloatSplitter, BlockCase, testing::ValuesIn(floatSplitterCases), caseName);

} // namespace
} // namespace blocks::test
