#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry twoLevelControllerEntry{
    {"u_twolevelcontroller_sim", "PXR", "Two-Level Controller/Hysteresis Loop",
     "PXR Two-Level Controller/Hysteresis Loop", plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
