#pragma once

#include "orvogen/gen/ProjectVisitor.h"
#include "orvogen/gen/report/ReportDocument.h"
#include "orvogen/gen/report/ReportSet.h"
#include "orvoutil/gen/XMLGenerator.h"

#include <filesystem>
#include <memory>

namespace orvogen::gen {

namespace session {
class CodegenSession;
}

namespace report {

class AbstractReportGenerator;

// Writes report.xml, the description of one code generation that service
// tools read: one section per section of the generation session's report
// set. The document is built by visitProject and written to the file by
// write, or else when the generator is destroyed; there a file that cannot be
// written is logged as an error, since nobody could catch it.
class ReportGenerator : private ReportDocument, public orvoutil::gen::XMLGenerator, public ProjectVisitor {
public:
    ReportGenerator(const std::filesystem::path& file,
                    const std::shared_ptr<session::CodegenSession>& session);
    ReportGenerator(const ReportGenerator&) = delete;
    ReportGenerator& operator=(const ReportGenerator&) = delete;
    ~ReportGenerator() override;

    // Throws std::runtime_error when the local time is unknown.
    void visitProject(std::shared_ptr<orvogen::model::Project> project) override;
    void visitProjectSettings(std::shared_ptr<orvogen::model::ProjectSettings> settings) override;

    // Writes the file now; util::Exception, naming the file and the reason,
    // when it cannot be written. The file is written once: after this call
    // the destructor writes nothing, whatever came of it.
    void write();

private:
    // The section's element appended to the root and the generator that
    // fills it; none, with an error logged, for a value that is no section.
    std::shared_ptr<AbstractReportGenerator> createSectionGenerator(eReport report);

    std::filesystem::path m_file;
    std::shared_ptr<session::CodegenSession> m_session;
    bool m_writeTried = false;
};

} // namespace report
} // namespace orvogen::gen
