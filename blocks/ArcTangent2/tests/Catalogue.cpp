#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry arcTangent2Entry{{"u_arctangent2_sim", "ZEB GmbH", "Arc Tangent 2",
                                       "ZEB GmbH Arc Tangent 2",
                                       plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
