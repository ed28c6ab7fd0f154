#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry minimumEntry{{"u_math_funcs_minmax_sim", "ZEB GmbH", "Misc", "ZEB GmbH Minimum",
                                   plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
