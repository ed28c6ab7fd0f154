#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry twoWaySignalSwitchEntry{{"u_two_way_signal_switch_sim", "ZEB GmbH",
                                              "Two Way Signal Switch", "ZEB GmbH Two Way Signal Switch",
                                              plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
