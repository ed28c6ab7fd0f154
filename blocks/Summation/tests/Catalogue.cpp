#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry summationEntry{
    {"u_summation_sim", "ZEB GmbH", "Summation", "ZEB GmbH Summation", plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
