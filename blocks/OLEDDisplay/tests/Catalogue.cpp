#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry oledDisplayEntry{
    {"u_display_sim", "ZEB GmbH", "OLED Display", "ZEB GmbH OLED Display", plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
