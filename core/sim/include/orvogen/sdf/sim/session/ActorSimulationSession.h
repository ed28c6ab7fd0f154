#pragma once

#include "orvogen/sdf/sim/session/ActorExecutionSession.h"
#include "plugin/simulation/Interface.h"
#include "util/Plugin.h"

namespace orvogen::sdf::sim::session {

// The actor session of a simulation run: at construction it loads the
// simulation library of the actor's block type; bound, it asks the library
// for a block object of the type's identifier on this session's delegate,
// and then forwards the start, step and stop hooks to that object. Global-variable blocks and the
// interface units have no object and take part in every pass; a block of
// behaviour 1 (state, time or I/O) fires on every pass too, a block of
// behaviour 0 only after a value was set from outside or when an input token
// arrived.
class ActorSimulationSession
    : public ActorExecutionSession,
      public util::Plugin<::plugin::simulation::Interface, ::plugin::simulation::Unit, util::Destroy> {
public:
    static std::shared_ptr<ActorSimulationSession>
    create(const std::shared_ptr<Actor>& actor, ExecutionSession* program,
           const std::shared_ptr<orvogen::device::sim::session::DeviceExecutionSession>& device);
    ActorSimulationSession(
        const std::shared_ptr<Actor>& actor, ExecutionSession* program,
        const std::shared_ptr<orvogen::device::sim::session::DeviceExecutionSession>& device);
    ~ActorSimulationSession() override;

    // Throws util::Exception "No plugins have been defined for "<type>"!" when
    // a block that needs a library has none that loads, and "Failed to create
    // plugin for "<type>"!" when the library does not know the type.
    void bind() override;

    // False for global-variable blocks and the interface units.
    bool needsPlugin() const { return m_needsPlugin; }

protected:
    void loadPlugin() override;

private:
    // Decided once: an actor's type never changes, and the check runs on
    // every firing.
    const bool m_needsPlugin;
};

} // namespace orvogen::sdf::sim::session
