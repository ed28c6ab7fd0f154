#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry deltaTEntry{
    {"u_deltat_sim", "HNT", "DeltaT", "HNT DeltaT", plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
