#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry moduloEntry{
    {"u_mod_sim", "ZEB GmbH", "Modulo", "ZEB GmbH Modulo", plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
