#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry leadingEdgeDrivenDEntry{{"u_DfFlipFlop_sim", "PXR", "Leading Edge Driven D Flip-Flop",
                                              "PXR Leading Edge Driven D Flip-Flop",
                                              plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
