#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry arcSineEntry{{"u_arcsine_sim", "ZEB GmbH", "Arc Sine", "ZEB GmbH Arc Sine",
                                   plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
