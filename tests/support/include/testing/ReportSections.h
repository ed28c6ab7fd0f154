#pragma once

#include "orvogen/gen/report/ReportSet.h"

#include <memory>

namespace testing_support {

// A report set with every section of report.xml enabled, as the code
// generation dialog enables them by default.
inline std::shared_ptr<orvogen::gen::report::ReportSet> allReportSections() {
    auto reports = orvogen::gen::report::ReportSet::create();
    for (auto section : {orvogen::gen::report::REPORT_INFO, orvogen::gen::report::PROJECT_INFO,
                         orvogen::gen::report::CODEGEN_INFO, orvogen::gen::report::SERVICE_INTERFACE})
        reports->enableReport(section, true);
    return reports;
}

} // namespace testing_support
