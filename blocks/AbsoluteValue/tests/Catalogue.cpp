#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry absoluteValueEntry{{"u_math_funcs_abs_sim", "ZEB GmbH", "Absolute Value",
                                         "ZEB GmbH Absolute Value",
                                         plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
