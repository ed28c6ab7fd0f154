#pragma once

#include <memory>

namespace orvoutil::gen {
class GeneratedFile;
}

namespace orvogen::gen::session {
class CMakeSession;
}

namespace orvogen::sfc::gen::detail {

// Lists a chart file in the build list's group of the board image (the empty
// group name).
void addChartHeader(orvogen::gen::session::CMakeSession* buildList,
                    const std::shared_ptr<orvoutil::gen::GeneratedFile>& header);
void addChartSource(orvogen::gen::session::CMakeSession* buildList,
                    const std::shared_ptr<orvoutil::gen::GeneratedFile>& source);

} // namespace orvogen::sfc::gen::detail
