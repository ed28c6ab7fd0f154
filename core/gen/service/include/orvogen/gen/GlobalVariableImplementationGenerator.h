#pragma once

#include "orvogen/gen/ProjectVisitor.h"
#include "orvoutil/gen/c/CSourceFileGenerator.h"

#include <filesystem>
#include <memory>

namespace orvogen::gen {

namespace session {
class CodegenSession;
}

// Writes the definitions of the project's global variables into the global
// source: the same variables in the same order as the global header, each
// with its current value as a checked C constant. A value C cannot hold as a
// constant (an empty value, a NaN, an infinity, one that does not fit the
// type) throws util::Exception naming the variable. Includes are the caller's.
class GlobalVariableImplementationGenerator : public orvoutil::gen::c::CSourceFileGenerator,
                                              public ProjectVisitor {
public:
    GlobalVariableImplementationGenerator(const std::shared_ptr<orvoutil::gen::c::CSourceFile>& source,
                                          const std::shared_ptr<session::CodegenSession>& session);
    GlobalVariableImplementationGenerator(const std::filesystem::path& baseDir,
                                          const std::filesystem::path& subDir,
                                          const std::filesystem::path& filename,
                                          const std::shared_ptr<session::CodegenSession>& session);

    void visitProject(std::shared_ptr<orvogen::model::Project> project) override;
    void visitProjectSettings(std::shared_ptr<orvogen::model::ProjectSettings> settings) override;

private:
    std::shared_ptr<session::CodegenSession> m_session;
};

} // namespace orvogen::gen
