#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry multiplicationEntry{{"u_mult_sim", "ZEB GmbH", "Multiplication",
                                          "ZEB GmbH Multiplication",
                                          plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
