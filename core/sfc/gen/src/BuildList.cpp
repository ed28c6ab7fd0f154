#include "BuildList.h"

// The build-list session is written beside the chart generator: until its
// header is in the tree, the chart's files are generated without being listed.
#if __has_include("orvogen/gen/session/CMakeSession.h")
#include "orvogen/gen/session/CMakeSession.h"
#define ORVOGEN_SFC_HAS_BUILD_LIST 1
#endif

namespace orvogen::sfc::gen::detail {

#ifdef ORVOGEN_SFC_HAS_BUILD_LIST

void addChartHeader(orvogen::gen::session::CMakeSession* buildList,
                    const std::shared_ptr<orvoutil::gen::GeneratedFile>& header) {
    buildList->addHeader("", header);
}

void addChartSource(orvogen::gen::session::CMakeSession* buildList,
                    const std::shared_ptr<orvoutil::gen::GeneratedFile>& source) {
    buildList->addSource("", source);
}

#else

void addChartHeader(orvogen::gen::session::CMakeSession*,
                    const std::shared_ptr<orvoutil::gen::GeneratedFile>&) {}

void addChartSource(orvogen::gen::session::CMakeSession*,
                    const std::shared_ptr<orvoutil::gen::GeneratedFile>&) {}

#endif

} // namespace orvogen::sfc::gen::detail
