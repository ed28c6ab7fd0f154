#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry arcCosineEntry{{"u_arccosine_sim", "ZEB GmbH", "Arc Cosine", "ZEB GmbH Arc Cosine",
                                     plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
