#include "orvogen/gen/report/ReportSet.h"

namespace orvogen::gen::report {

std::shared_ptr<ReportSet> ReportSet::create() {
    return std::shared_ptr<ReportSet>(new ReportSet());
}

void ReportSet::enableReport(eReport report, bool enable) {
    if (enable)
        m_reports.insert(report);
    else
        m_reports.erase(report);
}

} // namespace orvogen::gen::report
