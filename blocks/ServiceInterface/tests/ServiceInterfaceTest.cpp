#include "Harness.h"

namespace blocks::test {
namespace {

const char* const service = "HNT Service Interface";

// The defaults a service interface hands on.
const Variant defaultReal(2.5);
const Variant defaultText("text");

const std::vector<Case> serviceInterfaceCases{
    Case("service interface passes its default value itself", service)
        .given({in("default_value", defaultReal)})
        .reads({in("default_value")})
        .writes({out("value", defaultReal)})
        .then()
        .given({in("default_value", defaultText)})
        .writes({out("value", defaultText)}),
};

INSTANTIATE_TEST_SUITE_P(ServiceInterface, BlockCase, testing::ValuesIn(serviceInterfaceCases), caseName);

} // namespace
} // namespace blocks::test
