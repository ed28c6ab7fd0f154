#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry arcTangentEntry{{"u_arctangent_sim", "ZEB GmbH", "Arc Tangent", "ZEB GmbH Arc Tangent",
                                      plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
