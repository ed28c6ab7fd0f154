#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry oscilloscopeEntry{
    {"u_scope_sim", "ZEB GmbH", "Oscilloscope", "ZEB GmbH Oscilloscope", plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
