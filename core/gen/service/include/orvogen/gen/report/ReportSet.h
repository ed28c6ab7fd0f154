#pragma once

#include <memory>
#include <set>

namespace orvogen::gen::report {

// The sections of report.xml, in the order they are written.
enum eReport : unsigned {
    REPORT_INFO = 0,       // rep:reportInfo: when the report was made
    PROJECT_INFO = 1,      // rep:projectInfo: of which project
    CODEGEN_INFO = 2,      // rep:codegenInfo: the program identifier and the generation's settings
    SERVICE_INTERFACE = 3, // rep:serviceInterface: the service variables and their object identifiers
};

// The sections a code generation writes into its report.
class ReportSet {
public:
    using Reports = std::set<eReport>;
    using const_iterator = Reports::const_iterator;

    // An empty set.
    static std::shared_ptr<ReportSet> create();
    ReportSet(const ReportSet&) = default;
    ReportSet& operator=(const ReportSet&) = default;
    virtual ~ReportSet() = default;

    // Adds the section when `enable` is set, else removes it.
    virtual void enableReport(eReport report, bool enable);

    // Ascending section order.
    const_iterator begin() const { return m_reports.begin(); }
    const_iterator end() const { return m_reports.end(); }
    static eReport reportFromIterator(const_iterator entry) { return *entry; }

protected:
    ReportSet() = default;

private:
    Reports m_reports;
};

} // namespace orvogen::gen::report
