#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry analogInputEntry{{"u_analoginput_sim", "ZEB GmbH", "Analog Input",
                                       "ZEB GmbH Analog Input", plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
