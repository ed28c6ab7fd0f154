#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry maximumEntry{{"u_math_funcs_minmax_sim", "ZEB GmbH", "Misc", "ZEB GmbH Maximum",
                                   plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
