#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry accelerometerAxisEntry{{"u_accelerometer_axis_sim", "ZEB GmbH", "Accelerometer Axis",
                                             "ZEB GmbH Accelerometer Axis", plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
