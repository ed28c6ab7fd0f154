#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry averageEntry{
    {"u_average_sim", "PXR", "Average", "PXR Average", plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
