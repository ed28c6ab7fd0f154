#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry rectDrawerEntry{
    {"u_display_sim", "ZEB GmbH", "OLED Display", "ZEB GmbH Rect Drawer", plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
