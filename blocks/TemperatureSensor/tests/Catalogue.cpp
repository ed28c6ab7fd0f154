#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry temperatureSensorEntry{{"u_tempsensor_sim", "ZEB GmbH", "Temperature Sensor",
                                             "ZEB GmbH Temperature Sensor", plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
