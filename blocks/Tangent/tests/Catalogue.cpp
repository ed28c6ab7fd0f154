#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry tangentEntry{{"u_tangent_sim", "ZEB GmbH", "Tangent", "ZEB GmbH Tangent",
                                   plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
