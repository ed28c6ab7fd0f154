#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry differentiationEntry{{"u_Differentiation_sim", "PXR", "Differentiation",
                                           "PXR Differentiation", plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
