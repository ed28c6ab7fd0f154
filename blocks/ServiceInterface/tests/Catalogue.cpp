#include "Catalogue.h"

namespace blocks::test {
namespace {

const CatalogueEntry serviceInterfaceEntry{{"u_service_sim", "ZEB GmbH", "Interface", "HNT Service Interface",
                                            plugin::simulation::SkipWhenInputsUnchanged}};

} // namespace
} // namespace blocks::test
