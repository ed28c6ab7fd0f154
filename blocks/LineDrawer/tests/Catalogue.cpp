#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry lineDrawerEntry{
    {"u_display_sim", "ZEB GmbH", "OLED Display", "ZEB GmbH Line Drawer", plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
