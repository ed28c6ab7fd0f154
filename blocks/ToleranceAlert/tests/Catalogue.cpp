#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry toleranceAlertEntry{{"u_ToleranceAlert_sim", "PXR", "Tolerance Alert ",
                                          "PXR Tolerance Alert",
                                          plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
