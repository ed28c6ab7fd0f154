#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry bitwiseAndEntry{{"u_bitwiseand_sim", "ZEB GmbH", "Bitwise And", "ZEB GmbH Bitwise And",
                                      plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
