#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry discreteProportionalIntegralControllerEntry{
    {"u_picontroller_sim", "PXR", "Discrete Proportional Integral Controller",
     "PXR Discrete Proportional Integral Controller", plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
