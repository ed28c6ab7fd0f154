#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry demultiplexerEntry{{"u_demultiplexer_sim", "ZEB GmbH", "Demultiplexer",
                                         "ZEB GmbH Demultiplexer",
                                         plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
