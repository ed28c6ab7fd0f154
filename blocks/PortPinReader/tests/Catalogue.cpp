#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry portPinReaderEntry{
    {"u_portpin_sim", "ZEB GmbH", "Port Pin", "ZEB GmbH Port Pin Reader", plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
