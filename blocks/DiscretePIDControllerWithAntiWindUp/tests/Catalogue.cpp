#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry discretePIDControllerWithAntiWindUpEntry{
    {"u_pidcontrollerantiwindup_sim", "PXR", "Discrete PID Controller with Anti-WindUp",
     "PXR Discrete PID Controller with Anti-WindUp", plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
