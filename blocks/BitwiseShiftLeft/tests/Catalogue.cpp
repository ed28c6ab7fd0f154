#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry bitwiseShiftLeftEntry{{"u_bitwiseshift_sim", "ZEB GmbH", "Bitwise Shift",
                                            "ZEB GmbH Bitwise Shift Left",
                                            plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
