#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry multiplexerEntry{{"u_multiplexer_sim", "ZEB GmbH", "Multiplexer", "ZEB GmbH Multiplexer",
                                       plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
