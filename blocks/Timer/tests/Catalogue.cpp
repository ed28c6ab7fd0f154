#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry timerEntry{
    {"u_timer_sim", "ZEB GmbH", "Timer", "ZEB GmbH Timer", plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
