#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry valueDisplayEntry{{"u_valuedisplay_sim", "ZEB GmbH", "Value Display",
                                        "ZEB GmbH Value Display", plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
