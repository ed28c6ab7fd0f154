#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry pwmGeneratorEntry{
    {"u_pwmgenerator_sim", "HNT", "PWM Generator", "HNT PWM Generator", plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
