#include "orvogen/gen/InlineEvaluationGenerator.h"

#include "orvogen/CodeTemplate.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/sdf/gen/session/InlineSession.h"
#include "util/Exception.h"

#include <algorithm>
#include <map>

namespace orvogen::gen {

using orvogen::sdf::gen::session::InlineSession;

namespace {

// By role; a role without template may be expanded in place.
using AllowedRoles = std::map<int, bool>;

bool mayInline(const InlineSession::Entry& entry, const std::shared_ptr<build::ToolChain>& toolChain) {
    return !entry.codeTemplate ||
           entry.codeTemplate->loadAttributes(toolChain).getBooleanValue("inline-allowed", false);
}

// The two inline bits of a role that may be expanded in place.
int inlineBits(int role, const AllowedRoles& allowed) {
    switch (role) {
    case CodeTemplate::LocalRole: {
        const int functionRolesAllowed =
            static_cast<int>(std::count_if(allowed.begin(), allowed.end(), [](const auto& entry) {
                return entry.first != CodeTemplate::LocalRole && entry.second;
            }));
        if (!allowed.at(CodeTemplate::LocalRole) || functionRolesAllowed == 0)
            return InlineSession::MustNotInline;
        return functionRolesAllowed == 3 ? InlineSession::MayInline
                                         : InlineSession::MayInline | InlineSession::MustNotInline;
    }
    case CodeTemplate::StartRole:
    case CodeTemplate::StepRole:
    case CodeTemplate::StopRole:
        return allowed.at(role) ? InlineSession::MayInline : InlineSession::MustNotInline;
    default:
        throw util::Exception("Inline evaluation generator: Unknown code template role!");
    }
}

} // namespace

InlineEvaluationGenerator::InlineEvaluationGenerator(const std::shared_ptr<session::CodegenSession>& session)
    : m_session(session) {}

void InlineEvaluationGenerator::visitProject(std::shared_ptr<orvogen::model::Project> /*project*/) {
    constexpr int inlineBitMask = InlineSession::MayInline | InlineSession::MustNotInline;
    for (auto& [actorType, entries] : m_session->getInlineSession()->getTemplates()) {
        AllowedRoles allowed{{CodeTemplate::LocalRole, true},
                             {CodeTemplate::StartRole, true},
                             {CodeTemplate::StepRole, true},
                             {CodeTemplate::StopRole, true}};
        for (const auto& [role, entry] : entries)
            if (allowed.contains(role))
                allowed[role] = mayInline(entry, m_session->getToolChain());
        for (auto& [role, entry] : entries)
            if (role != CodeTemplate::GlobalRole)
                entry.flags = (entry.flags & ~inlineBitMask) | inlineBits(role, allowed);
    }
}

void InlineEvaluationGenerator::visitProjectSettings(
    std::shared_ptr<orvogen::model::ProjectSettings> /*settings*/) {}

} // namespace orvogen::gen
