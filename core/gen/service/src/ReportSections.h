#pragma once

// The generators of the sections of report.xml. Each fills the section
// element it is given.

#include "orvogen/gen/ProjectVisitor.h"
#include "orvoutil/gen/XMLGenerator.h"
#include "util/XmlString.h"
#include "util/XmlVocabulary.h"

#include <memory>
#include <xercesc/dom/DOMElement.hpp>

namespace orvogen::gen::session {
class CodegenSession;
}

namespace orvogen::gen::report {

// The report vocabulary's namespace.
inline util::XmlString reportNamespace() {
    return util::XmlString(util::vocabularyNamespace("report"));
}

class AbstractReportGenerator : public orvoutil::gen::XMLGenerator, public ProjectVisitor {
public:
    AbstractReportGenerator(xercesc::DOMElement* section,
                            const std::shared_ptr<session::CodegenSession>& session)
        : XMLGenerator(section), m_session(session) {}

    void visitProjectSettings(std::shared_ptr<orvogen::model::ProjectSettings>) override {}

protected:
    session::CodegenSession& codegenSession() const { return *m_session; }

private:
    std::shared_ptr<session::CodegenSession> m_session;
};

// "generated": the local time.
class ReportInfoReportGenerator : public AbstractReportGenerator {
public:
    using AbstractReportGenerator::AbstractReportGenerator;
    void visitProject(std::shared_ptr<orvogen::model::Project> project) override;
};

// "projectFilename", "projectComment".
class ProjectInfoReportGenerator : public AbstractReportGenerator {
public:
    using AbstractReportGenerator::AbstractReportGenerator;
    void visitProject(std::shared_ptr<orvogen::model::Project> project) override;
};

// The program identifier and the settings of the generation.
class CodegenInfoReportGenerator : public AbstractReportGenerator {
public:
    using AbstractReportGenerator::AbstractReportGenerator;
    void visitProject(std::shared_ptr<orvogen::model::Project> project) override;
};

// One rep:serviceVar per service block of the program set, at the service
// level only.
class ServiceInterfaceReportGenerator : public AbstractReportGenerator {
public:
    using AbstractReportGenerator::AbstractReportGenerator;
    void visitProject(std::shared_ptr<orvogen::model::Project> project) override;
};

} // namespace orvogen::gen::report
