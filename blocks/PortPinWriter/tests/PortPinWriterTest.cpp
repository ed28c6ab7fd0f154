#include "Harness.h"

namespace blocks::test {
namespace {

const char* const pinWriter = "ZEB GmbH Port Pin Writer";

const std::vector<Case> portPinWriterCases{
    Case("port pin writer reads and writes nothing", pinWriter).given({in("out", true)}).reads({}).writes({}),
};

INSTANTIATE_TEST_SUITE_P(PortPinWriter, BlockCase, testing::ValuesIn(portPinWriterCases), caseName);

} // namespace
} // namespace blocks::test
