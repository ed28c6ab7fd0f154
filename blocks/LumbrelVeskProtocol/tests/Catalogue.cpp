#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry lumbrelVeskProtocolEntry{{"u_communication_lumbrelveskprotocol_sim", "ZEB GmbH",
                                               "Lumbrel Vesk Protocol", "ZEB GmbH Lumbrel Vesk Protocol",
                                               plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
