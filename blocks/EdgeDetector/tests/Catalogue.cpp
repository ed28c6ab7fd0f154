#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry edgeDetectorEntry{
    {"u_EdgeDetector_sim", "PXR", "Edge Detector", "PXR Edge Detector", plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
