#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry smoothenEntry{
    {"u_Smoothen_sim", "PXR", "Smoothen", "PXR Smoothen", plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
