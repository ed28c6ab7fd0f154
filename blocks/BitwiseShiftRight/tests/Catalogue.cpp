#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry bitwiseShiftRightEntry{{"u_bitwiseshift_sim", "ZEB GmbH", "Bitwise Shift",
                                             "ZEB GmbH Bitwise Shift Right",
                                             plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
