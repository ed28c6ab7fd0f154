#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry floatSplitterEntry{{"u_floatsplitter_sim", "ZEB GmbH", "Float Splitter",
                                         "ZEB GmbH Float Splitter",
                                         plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
