#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry lessEntry{
    {"u_less_sim", "ZEB GmbH", "Less", "ZEB GmbH Less", plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
