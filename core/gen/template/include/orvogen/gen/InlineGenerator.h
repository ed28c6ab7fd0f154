#pragma once

#include "orvogen/gen/ProjectVisitor.h"
#include "orvoutil/gen/Generator.h"

#include <memory>

namespace orvogen::gen {

namespace session {
class CodegenSession;
}

// The pass that registers, in the session's inline session, every code
// template of every block type that a generated dataflow subprogram uses.
class InlineGenerator : public orvoutil::gen::Generator, public ProjectVisitor {
public:
    explicit InlineGenerator(const std::shared_ptr<session::CodegenSession>& session);

    // Walks the session's program set.
    void visitProject(std::shared_ptr<orvogen::model::Project> project) override;
    void visitProjectSettings(std::shared_ptr<orvogen::model::ProjectSettings> settings) override;

private:
    std::shared_ptr<session::CodegenSession> m_session;
};

} // namespace orvogen::gen
