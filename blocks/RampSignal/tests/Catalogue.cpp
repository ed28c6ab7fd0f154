#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry rampSignalEntry{
    {"u_RampSignal_sim", "PXR", "Ramp Signal", "PXR Ramp Signal", plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
