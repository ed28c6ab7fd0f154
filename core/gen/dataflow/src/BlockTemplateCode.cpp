#include "BlockTemplateCode.h"

#include "orvogen/CodeTemplate.h"
#include "orvogen/CodeTemplateGenerator.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/ActorTypeSpecialization.h"
#include "orvogen/sdf/gen/session/InlineSession.h"
#include "orvoutil/gen/c/CSourceFile.h"

namespace orvogen::sdf::dataflow_code {

std::shared_ptr<orvogen::CodeTemplate> roleTemplate(const Actor& actor, int role) {
    return actor.getActorTypeSpecialization()->getActorType()->getCodeTemplate(role);
}

bool isExpandedInPlace(orvogen::gen::session::CodegenSession& session,
                       const std::shared_ptr<orvogen::CodeTemplate>& codeTemplate, const Actor& actor) {
    const int flags = session.getInlineSession()->getFlags(
        codeTemplate, actor.getActorTypeSpecialization()->getActorType());
    return gen::session::InlineSession::isInlined(flags);
}

void expandInPlace(const std::shared_ptr<orvogen::gen::session::CodegenSession>& session,
                   const std::shared_ptr<orvoutil::gen::c::CSourceFile>& file,
                   const std::shared_ptr<orvogen::CodeTemplate>& codeTemplate, const Actor& actor) {
    session->setInlineExpansion(true);
    CodeTemplateGenerator generator(file, actor.getActorTypeSpecialization(), session);
    try {
        codeTemplate->acceptGenerator(generator);
    } catch (...) {
        session->setInlineExpansion(false);
        throw;
    }
    session->setInlineExpansion(false);
}

} // namespace orvogen::sdf::dataflow_code
