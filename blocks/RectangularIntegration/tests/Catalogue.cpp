#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry rectangularIntegrationEntry{{"u_RIntegration_sim", "PXR", "Rectangular Integration",
                                                  "PXR Rectangular Integration",
                                                  plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
