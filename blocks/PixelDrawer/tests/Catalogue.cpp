#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry pixelDrawerEntry{
    {"u_display_sim", "ZEB GmbH", "OLED Display", "ZEB GmbH Pixel Drawer", plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
