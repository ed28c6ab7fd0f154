#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry assertEntry{
    {"u_assert_sim", "ZEB GmbH", "Assert", "ZEB GmbH Assert", plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
