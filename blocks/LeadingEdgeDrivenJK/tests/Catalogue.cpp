#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry leadingEdgeDrivenJKEntry{{"u_JKfFlipFlop_sim", "PXR", "Leading Edge Driven JK Flip-Flop",
                                               "PXR Leading Edge Driven JK Flip-Flop",
                                               plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
