#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry conjunctionEntry{{"u_conjunction_sim", "ZEB GmbH", "Conjunction", "ZEB GmbH Conjunction",
                                       plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
