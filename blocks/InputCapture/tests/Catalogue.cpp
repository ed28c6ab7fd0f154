#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry inputCaptureEntry{{"u_inputcapture_sim", "ZEB GmbH", "Input Capture",
                                        "ZEB GmbH Input Capture", plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
