#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry leadingEdgeDrivenRSEntry{{"u_RCSFlipFlop_sim", "PXR", "Leading Edge Driven RS Flip-Flop",
                                               "PXR Leading Edge Driven RS Flip-Flop",
                                               plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
