#pragma once

#include "orvogen/gen/ProjectVisitor.h"
#include "orvoutil/gen/Generator.h"

#include <memory>

namespace orvogen::gen {

namespace session {
class CodegenSession;
}

// The pass that decides, from each template's "inline-allowed" attribute for
// the session's tool chain, which templates of the inline session are
// expanded in place: start, step and stop each on their own, the local
// template only when all four roles may be. A role without template counts as
// allowed. The global role is never expanded in place and keeps its flags.
// Only the two inline bits of the flags change.
class InlineEvaluationGenerator : public orvoutil::gen::Generator, public ProjectVisitor {
public:
    explicit InlineEvaluationGenerator(const std::shared_ptr<session::CodegenSession>& session);

    // Throws util::Exception for a role beyond the five.
    void visitProject(std::shared_ptr<orvogen::model::Project> project) override;
    void visitProjectSettings(std::shared_ptr<orvogen::model::ProjectSettings> settings) override;

private:
    std::shared_ptr<session::CodegenSession> m_session;
};

} // namespace orvogen::gen
