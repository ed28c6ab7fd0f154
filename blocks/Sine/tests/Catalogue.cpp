#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry sineEntry{
    {"u_sine_sim", "ZEB GmbH", "Sine", "ZEB GmbH Sine", plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
