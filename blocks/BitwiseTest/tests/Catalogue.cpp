#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry bitwiseTestEntry{{"u_bitwisetest_sim", "ZEB GmbH", "Bitwise Test",
                                       "ZEB GmbH Bitwise Test", plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
