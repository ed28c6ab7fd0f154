#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry cosineEntry{
    {"u_cosine_sim", "ZEB GmbH", "Cosine", "ZEB GmbH Cosine", plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
