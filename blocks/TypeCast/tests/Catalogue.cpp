#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry typeCastEntry{{"u_typecast_sim", "ZEB GmbH", "Type Cast", "ZEB GmbH Type Cast",
                                    plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
