#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry bitwiseNotEntry{{"u_bitwisenot_sim", "ZEB GmbH", "Bitwise Not", "ZEB GmbH Bitwise Not",
                                      plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
