#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry simpleLinearTransformationEntry{
    {"u_SimpleLinearTransformation_sim", "PXR", "Simple Linear Transformation",
     "PXR Simple Linear Transformation", plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
