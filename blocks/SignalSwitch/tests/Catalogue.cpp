#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry signalSwitchEntry{{"u_Switch_sim", "PXR", "Signal Switch", "PXR Signal Switch",
                                        plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
