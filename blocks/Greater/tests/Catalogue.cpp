#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry greaterEntry{{"u_greater_sim", "ZEB GmbH", "Greater", "ZEB GmbH Greater",
                                   plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
