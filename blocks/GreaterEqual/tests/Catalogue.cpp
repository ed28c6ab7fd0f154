#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry greaterEqualEntry{{"u_greaterequal_sim", "ZEB GmbH", "Greater Equal",
                                        "ZEB GmbH Greater Equal",
                                        plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
