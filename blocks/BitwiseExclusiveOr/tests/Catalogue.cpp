#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry bitwiseExclusiveOrEntry{{"u_bitwiseexclusiveor_sim", "ZEB GmbH", "Bitwise Exclusive Or",
                                              "ZEB GmbH Bitwise Exclusive Or",
                                              plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
