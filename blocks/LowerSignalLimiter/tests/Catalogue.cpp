#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry lowerSignalLimiterEntry{{"u_LowerSignalLimiter_sim", "PXR", "Lower Signal Limiter",
                                              "PXR Lower Signal Limiter",
                                              plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
