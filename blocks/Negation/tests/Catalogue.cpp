#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry negationEntry{{"u_negation_sim", "ZEB GmbH", "Negation", "ZEB GmbH Negation",
                                    plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
