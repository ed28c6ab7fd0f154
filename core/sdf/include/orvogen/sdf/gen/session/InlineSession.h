#pragma once

#include <memory>

namespace orvogen::gen::session {
class CodegenSession;
}

namespace orvogen::sdf::gen::session {

// Which code templates of the block types in use are expanded in place.
class InlineSession {
public:
    // `session` is the generation that owns this session.
    static std::shared_ptr<InlineSession> create(orvogen::gen::session::CodegenSession* session) {
        return std::shared_ptr<InlineSession>(new InlineSession(session));
    }

private:
    explicit InlineSession(orvogen::gen::session::CodegenSession* session) : m_session(session) {}

    orvogen::gen::session::CodegenSession* m_session;
};

} // namespace orvogen::sdf::gen::session
