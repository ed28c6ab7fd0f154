#include "Harness.h"

namespace blocks::test {
namespace {

const char* const portReader = "ZEB GmbH Port Reader";

const std::vector<Case> portReaderCases{
    Case("port reader always reads 0", portReader)
        .reads({})
        .writes({out("in", 0)})
        .then()
        .writes({out("in", 0)}),
};

INSTANTIATE_TEST_SUITE_P(PortReader, BlockCase, testing::ValuesIn(portReaderCases), caseName);

} // namespace
} // namespace blocks::test
