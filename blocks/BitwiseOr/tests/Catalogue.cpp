#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry bitwiseOrEntry{{"u_bitwiseor_sim", "ZEB GmbH", "Bitwise Or", "ZEB GmbH Bitwise Or",
                                     plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
