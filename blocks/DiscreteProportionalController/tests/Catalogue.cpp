#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry discreteProportionalControllerEntry{
    {"u_pcontroller_sim", "PXR", "Discrete Proportional Controller", "PXR Discrete Proportional Controller",
     plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
