#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry additionEntry{{"u_addition_sim", "ZEB GmbH", "Addition", "ZEB GmbH Addition",
                                    plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
