#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry discretePIDControllerEntry{{"u_pidcontroller_sim", "PXR", "Discrete PID Controller",
                                                 "PXR Discrete PID Controller",
                                                 plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
