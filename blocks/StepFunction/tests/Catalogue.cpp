#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry stepFunctionEntry{{"u_stepfunction_sim", "ZEB GmbH", "Step Function",
                                        "ZEB GmbH Step Function", plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
