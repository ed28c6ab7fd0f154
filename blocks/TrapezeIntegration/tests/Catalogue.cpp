#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry trapezeIntegrationEntry{{"u_TIntegration_sim", "PXR", "Trapeze Integration",
                                              "PXR Trapeze Integration", plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
