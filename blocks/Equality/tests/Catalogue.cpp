#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry equalityEntry{{"u_equal_sim", "ZEB GmbH", "Equality", "ZEB GmbH Equality",
                                    plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
