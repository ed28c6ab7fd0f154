#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry inequalityEntry{{"u_inequal_sim", "ZEB GmbH", "Inequality", "ZEB GmbH Inequality",
                                      plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
