#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry softwarePWMSignalEntry{{"u_softwarepwm_sim", "PXR", "Software PWM Signal",
                                             "PXR Software PWM Signal", plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
