#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry lessEqualEntry{{"u_lessequal_sim", "ZEB GmbH", "Less Equal", "ZEB GmbH Less Equal",
                                     plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
