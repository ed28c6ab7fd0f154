#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry portPinWriterEntry{
    {"u_portpin_sim", "ZEB GmbH", "Port Pin", "ZEB GmbH Port Pin Writer", plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
