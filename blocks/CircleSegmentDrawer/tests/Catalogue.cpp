#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry circleSegmentDrawerEntry{{"u_display_sim", "ZEB GmbH", "OLED Display",
                                               "ZEB GmbH Circle Segment Drawer",
                                               plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
