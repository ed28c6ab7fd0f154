#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry portReaderEntry{
    {"u_port_sim", "ZEB GmbH", "Port", "ZEB GmbH Port Reader", plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
