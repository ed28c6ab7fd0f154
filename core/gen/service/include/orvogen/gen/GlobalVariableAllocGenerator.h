#pragma once

#include "orvogen/gen/ProjectVisitor.h"
#include "orvoutil/gen/Generator.h"

#include <memory>

namespace orvogen::gen {

namespace session {
class CodegenSession;
}

// Gives every global variable of the project its port in the generation
// session's port mapping, by which generated code names it, and registers
// the variable in the project-wide interface session. The ports' identifiers
// are made here, in name order, so that a variable's C name does not depend
// on which generated code names it first. Ports held from an earlier run over
// the same session stay.
class GlobalVariableAllocGenerator : public orvoutil::gen::Generator, public ProjectVisitor {
public:
    explicit GlobalVariableAllocGenerator(const std::shared_ptr<session::CodegenSession>& session);

    void visitProject(std::shared_ptr<orvogen::model::Project> project) override;
    void visitProjectSettings(std::shared_ptr<orvogen::model::ProjectSettings> settings) override;

private:
    std::shared_ptr<session::CodegenSession> m_session;
};

} // namespace orvogen::gen
