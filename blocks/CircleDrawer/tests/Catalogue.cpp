#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry circleDrawerEntry{
    {"u_display_sim", "ZEB GmbH", "OLED Display", "ZEB GmbH Circle Drawer", plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
