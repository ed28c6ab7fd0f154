#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry upperSignalLimiterEntry{{"u_UpperSignalLimiter_sim", "PXR", "Upper Signal Limiter",
                                              "PXR Upper Signal Limiter",
                                              plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
