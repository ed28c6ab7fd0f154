#pragma once

#include <memory>

namespace plugin::simulation {
class UnitCallback;
}

namespace orvogen::sdf {
class Actor;
}

namespace orvogen::sdf::plugin {

// A running project's execution session as the delegate of a block sees it.
// The session announces itself with ExecutionSessionChanged, its value a
// std::shared_ptr<RunSession>, on every dataflow subprogram when a run starts
// (an empty value when it ends), and on a block that announces a new delegate.
class RunSession {
public:
    RunSession() = default;
    RunSession(const RunSession&) = delete;
    RunSession& operator=(const RunSession&) = delete;
    virtual ~RunSession() = default;

    // The block's run-time callback in the session's part for the block's
    // subprogram; null when the session runs no such block.
    virtual ::plugin::simulation::UnitCallback*
    getActorCallback(const std::shared_ptr<Actor>& actor) const = 0;
};

} // namespace orvogen::sdf::plugin
