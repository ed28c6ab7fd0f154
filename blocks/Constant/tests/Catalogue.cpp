#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry constantEntry{{"u_constant_sim", "ZEB GmbH", "Constant", "ZEB GmbH Constant",
                                    plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
