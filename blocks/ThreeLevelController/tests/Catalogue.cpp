#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry threeLevelControllerEntry{{"u_threelevelcontroller_sim", "PXR", "Three Level Controller",
                                                "PXR Three-Level Controller",
                                                plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
