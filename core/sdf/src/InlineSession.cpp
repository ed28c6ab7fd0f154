/*
 * Registers code templates per actor type and role and answers the flags kept with them. A lookup
 * goes by the identity of the template, either within the actor type given as a hint or across all
 * registered ones, and throws when it finds none.
 */
#include "orvogen/sdf/gen/session/InlineSession.h"

#include "util/Exception.h"

namespace orvogen::sdf::gen::session {

namespace {

const InlineSession::Entry* entryHolding(const InlineSession::RoleEntries& entries,
                                         const std::shared_ptr<orvogen::CodeTemplate>& codeTemplate) {
    // Templates are the same when they are the same object, not when their content is equal. The
    // returned pointer leads into the given map and is valid only while its entry exists.
    for (const auto& [role, entry] : entries)
        if (entry.codeTemplate == codeTemplate)
            return &entry;
    return nullptr;
}

} // namespace

void InlineSession::addCodeTemplate(const std::shared_ptr<orvogen::CodeTemplate>& codeTemplate, int role,
                                    const std::shared_ptr<ActorType>& actorType) {
    // Registering a role again replaces its template and sets the flags back to 0.
    m_templates[actorType].insert_or_assign(role, Entry{codeTemplate, 0});
}

int InlineSession::getFlags(const std::shared_ptr<orvogen::CodeTemplate>& codeTemplate,
                            const std::shared_ptr<ActorType>& actorTypeHint) const {
    // With a hint the search does not fall back to other actor types: a template registered
    // elsewhere is reported as a wrong hint.
    if (actorTypeHint) {
        const auto registered = m_templates.find(actorTypeHint);
        if (registered == m_templates.end())
            throw util::Exception("Inline session: Unknown code template!");
        if (const Entry* entry = entryHolding(registered->second, codeTemplate))
            return entry->flags;
        throw util::Exception("Inline session: Wrong actor type hint!");
    }
    for (const auto& [actorType, entries] : m_templates)
        if (const Entry* entry = entryHolding(entries, codeTemplate))
            return entry->flags;
    throw util::Exception("Inline session: Unknown code template!");
}

} // namespace orvogen::sdf::gen::session
