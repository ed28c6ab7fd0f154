#include "Harness.h"

namespace blocks::test {
namespace {

const char* const pinReader = "ZEB GmbH Port Pin Reader";

const Variant level(true);

const std::vector<Case> portPinReaderCases{
    Case("port pin reader passes the simulated level itself", pinReader)
        .given({in("in_sim", level)})
        .reads({in("in_sim")})
        .writes({out("in", level)}),
};

INSTANTIATE_TEST_SUITE_P(PortPinReader, BlockCase, testing::ValuesIn(portPinReaderCases), caseName);

} // namespace
} // namespace blocks::test
