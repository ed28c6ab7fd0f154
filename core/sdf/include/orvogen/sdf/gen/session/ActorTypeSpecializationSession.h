#pragma once

#include <memory>

namespace orvogen::sdf::gen::session {

// Per dataflow subprogram: the block type specialisations its blocks use.
class ActorTypeSpecializationSession {
public:
    static std::shared_ptr<ActorTypeSpecializationSession> create() {
        return std::make_shared<ActorTypeSpecializationSession>();
    }
};

} // namespace orvogen::sdf::gen::session
