#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry intervalDisplayEntry{{"u_intervaldisplay_sim", "ZEB GmbH", "Interval Display",
                                           "ZEB GmbH Interval Display",
                                           plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
