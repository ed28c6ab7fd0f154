#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry portWriterEntry{
    {"u_port_sim", "ZEB GmbH", "Port", "ZEB GmbH Port Writer", plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
