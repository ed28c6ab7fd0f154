#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry sawToothSignalEntry{{"u_SawToothSignal_sim", "PXR", "Saw Tooth Signal",
                                          "PXR Saw Tooth Signal", plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
