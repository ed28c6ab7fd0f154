#include "Harness.h"

namespace blocks::test {
namespace {

const char* const portWriter = "ZEB GmbH Port Writer";

const std::vector<Case> portWriterCases{
    Case("port writer reads and writes nothing", portWriter).given({in("out", 7)}).reads({}).writes({}),
};

INSTANTIATE_TEST_SUITE_P(PortWriter, BlockCase, testing::ValuesIn(portWriterCases), caseName);

} // namespace
} // namespace blocks::test
