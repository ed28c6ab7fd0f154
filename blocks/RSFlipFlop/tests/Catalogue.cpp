#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry rsFlipFlopEntry{
    {"u_RSFlipFlop_sim", "PXR", "RS Flip-Flop", "PXR RS Flip-Flop", plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
