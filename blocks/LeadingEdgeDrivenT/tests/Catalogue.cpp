#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry leadingEdgeDrivenTEntry{{"u_TfFlipFlop_sim", "PXR", "Leading Edge Driven T Flip-Flop",
                                              "PXR Leading Edge Driven T Flip-Flop",
                                              plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
