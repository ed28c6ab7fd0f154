#pragma once

#include "orvogen/gen/ProjectVisitor.h"
#include "orvoutil/gen/c/CSourceFileGenerator.h"

#include <memory>

namespace orvogen::gen::session {
class CodegenSession;
}

namespace orvogen::gen {

// Writes the web page source: a small fixed page and the function that
// returns it; the same text for every project.
class WebPageImplementationGenerator : public orvoutil::gen::c::CSourceFileGenerator, public ProjectVisitor {
public:
    // Takes the session as every generator of a run does; it needs nothing of it.
    WebPageImplementationGenerator(const std::shared_ptr<orvoutil::gen::c::CSourceFile>& file,
                                   const std::shared_ptr<session::CodegenSession>& session);

    void visitProject(std::shared_ptr<orvogen::model::Project> project) override;
    void visitProjectSettings(std::shared_ptr<orvogen::model::ProjectSettings> settings) override;
};

} // namespace orvogen::gen
