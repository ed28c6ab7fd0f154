#pragma once

#include <map>
#include <memory>

namespace orvogen {
class CodeTemplate;
namespace gen::session {
class CodegenSession;
}
namespace sdf {
class ActorType;
}
} // namespace orvogen

namespace orvogen::sdf::gen::session {

// Which code templates of the block types in use are expanded in place in a
// subprogram's start, step and stop functions, and which are called as
// functions of the block's own file. The collecting pass registers every
// template of every block type a generated subprogram uses, the evaluation
// pass sets the flags, and the block code writers read them. Used by the
// generating thread only; no lock.
class InlineSession {
public:
    // Flag bits of an entry.
    static constexpr int MayInline = 1;
    static constexpr int MustNotInline = 2;

    struct Entry {
        std::shared_ptr<orvogen::CodeTemplate> codeTemplate;
        int flags = 0;
    };
    // By role number, ascending.
    using RoleEntries = std::map<int, Entry>;
    // By block type object, in the order of their addresses.
    using Templates = std::map<std::shared_ptr<ActorType>, RoleEntries>;

    // `session` is the generation that owns this session; a plain pointer, since
    // the generation session holds this one.
    static std::shared_ptr<InlineSession> create(orvogen::gen::session::CodegenSession* session) {
        return std::shared_ptr<InlineSession>(new InlineSession(session));
    }

    // Whether flags say that the template is expanded in place.
    static bool isInlined(int flags) { return (flags & MustNotInline) == 0 && (flags & MayInline) != 0; }

    // Stores the template under the block type and role with flags 0,
    // replacing an entry stored there before.
    void addCodeTemplate(const std::shared_ptr<orvogen::CodeTemplate>& codeTemplate, int role,
                         const std::shared_ptr<ActorType>& actorType);
    // The flags of the entry that holds this very template object: only among
    // the entries of `actorTypeHint` when one is given, else the first in
    // block type and role order. Throws util::Exception when the hint is not
    // registered or the template is not found.
    int getFlags(const std::shared_ptr<orvogen::CodeTemplate>& codeTemplate,
                 const std::shared_ptr<ActorType>& actorTypeHint) const;

    // The evaluation pass rewrites the flags in place.
    Templates& getTemplates() { return m_templates; }
    const Templates& getTemplates() const { return m_templates; }

private:
    explicit InlineSession(orvogen::gen::session::CodegenSession* session) : m_session(session) {}

    orvogen::gen::session::CodegenSession* m_session;
    Templates m_templates;
};

} // namespace orvogen::sdf::gen::session
