#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry subtractionEntry{{"u_sub_sim", "ZEB GmbH", "Subtraction", "ZEB GmbH Subtraction",
                                       plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
