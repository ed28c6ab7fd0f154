#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry textWriterEntry{
    {"u_display_sim", "ZEB GmbH", "OLED Display", "ZEB GmbH Text Writer", plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
