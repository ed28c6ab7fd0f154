#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry exclusiveOrEntry{{"u_exclusiveor_sim", "ZEB GmbH", "Exclusive Or",
                                       "ZEB GmbH Exclusive Or", plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
