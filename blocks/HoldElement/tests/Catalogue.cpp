#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry holdElementEntry{{"u_holdelement_sim", "ZEB GmbH", "Hold Element",
                                       "ZEB GmbH Hold Element", plugin::simulation::StepAlways}};

} // namespace
} // namespace blocks::test
