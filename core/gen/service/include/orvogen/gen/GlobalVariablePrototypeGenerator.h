#pragma once

#include "orvogen/gen/ProjectVisitor.h"
#include "orvoutil/gen/c/CHeaderFileGenerator.h"

#include <filesystem>
#include <memory>

namespace orvogen::gen {

namespace session {
class CodegenSession;
}

// Writes the declarations of the project's global variables into the global
// header: a comment line, then one "extern volatile" line per variable of the
// project-wide interface session, in name order, named by its port's
// identifier behind the session's prefix. Includes are the caller's.
class GlobalVariablePrototypeGenerator : public orvoutil::gen::c::CHeaderFileGenerator,
                                         public ProjectVisitor {
public:
    GlobalVariablePrototypeGenerator(const std::shared_ptr<orvoutil::gen::c::CHeaderFile>& header,
                                     const std::shared_ptr<session::CodegenSession>& session);
    GlobalVariablePrototypeGenerator(const std::filesystem::path& baseDir,
                                     const std::filesystem::path& subDir,
                                     const std::filesystem::path& filename,
                                     const std::shared_ptr<session::CodegenSession>& session);

    void visitProject(std::shared_ptr<orvogen::model::Project> project) override;
    void visitProjectSettings(std::shared_ptr<orvogen::model::ProjectSettings> settings) override;

private:
    std::shared_ptr<session::CodegenSession> m_session;
};

} // namespace orvogen::gen
