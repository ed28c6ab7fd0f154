#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry disjunctionEntry{{"u_disjunction_sim", "ZEB GmbH", "Disjunction", "ZEB GmbH Disjunction",
                                       plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
