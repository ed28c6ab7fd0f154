#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry cubicRationalFunctionEntry{{"u_rationalfunction_sim", "PXR", "Rational Function",
                                                 "PXR Cubic Rational Function",
                                                 plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
