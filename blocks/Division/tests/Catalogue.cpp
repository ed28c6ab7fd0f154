#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry divisionEntry{
    {"u_div_sim", "ZEB GmbH", "Division", "ZEB GmbH Division", plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
