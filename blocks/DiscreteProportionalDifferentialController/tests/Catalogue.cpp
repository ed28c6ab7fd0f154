#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry discreteProportionalDifferentialControllerEntry{
    {"u_pdcontroller_sim", "PXR", "Discrete Proportional Differential Controller",
     "PXR Discrete Proportional Differential Controller", plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
