#include "orvogen/gen/report/ReportGenerator.h"

#include "ReportSections.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvoutil/Log.h"
#include "util/Exception.h"
#include "util/InQuotes.h"

#include <xercesc/dom/DOMDocument.hpp>

namespace orvogen::gen::report {

ReportGenerator::ReportGenerator(const std::filesystem::path& file,
                                 const std::shared_ptr<session::CodegenSession>& session)
    : XMLGenerator(root()), m_file(file), m_session(session) {}

ReportGenerator::~ReportGenerator() {
    try {
        write();
    } catch (const util::Exception& failure) {
        orvoutil::Log::singleton() << orvoutil::Log::Error << failure.what() << '\n';
    }
}

void ReportGenerator::write() {
    if (m_writeTried)
        return;
    m_writeTried = true;
    try {
        save(m_file);
    } catch (const util::Exception& failure) {
        throw util::Exception("Error writing report to file " + util::inQuotes(m_file.string()) + ": " +
                              failure.what());
    }
    orvoutil::Log::singleton() << orvoutil::Log::Note << "Written report to file "
                               << util::inQuotes(m_file.string()) << '\n';
}

void ReportGenerator::visitProject(std::shared_ptr<orvogen::model::Project> project) {
    const ReportSet& sections = *m_session->getReportSet();
    for (auto section = sections.begin(); section != sections.end(); ++section) {
        if (const auto generator = createSectionGenerator(ReportSet::reportFromIterator(section)))
            generator->visitProject(project);
    }
}

void ReportGenerator::visitProjectSettings(std::shared_ptr<orvogen::model::ProjectSettings>) {}

namespace {

template <class Section>
std::shared_ptr<AbstractReportGenerator>
appendSection(xercesc::DOMElement* root, const char* name,
              const std::shared_ptr<session::CodegenSession>& session) {
    xercesc::DOMElement* element =
        root->getOwnerDocument()->createElementNS(reportNamespace(), util::XmlString(name));
    root->appendChild(element);
    return std::make_shared<Section>(element, session);
}

} // namespace

std::shared_ptr<AbstractReportGenerator> ReportGenerator::createSectionGenerator(eReport report) {
    switch (report) {
    case REPORT_INFO:
        return appendSection<ReportInfoReportGenerator>(root(), "rep:reportInfo", m_session);
    case PROJECT_INFO:
        return appendSection<ProjectInfoReportGenerator>(root(), "rep:projectInfo", m_session);
    case CODEGEN_INFO:
        return appendSection<CodegenInfoReportGenerator>(root(), "rep:codegenInfo", m_session);
    case SERVICE_INTERFACE:
        return appendSection<ServiceInterfaceReportGenerator>(root(), "rep:serviceInterface", m_session);
    }
    orvoutil::Log::singleton() << orvoutil::Log::Error
                               << "Invalid report type passed to report generator factory!" << '\n';
    return nullptr;
}

} // namespace orvogen::gen::report
