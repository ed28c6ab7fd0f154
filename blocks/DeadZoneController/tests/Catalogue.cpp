#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry deadZoneControllerEntry{{"u_deadzonecontroller_sim", "PXR", "Dead Zone Controller",
                                              "PXR Dead Zone Controller",
                                              plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
