#pragma once

#include "orvogen/sdf/sim/session/VariableIndex.h"
#include "plugin/simulation/DataCallbackByKind.h"
#include "plugin/simulation/UnitCallback.h"
#include "plugin/simulation/UnitDelegate.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>

namespace orvogen::sdf {
class Actor;
}

namespace plugin::simulation {
class Unit;
}

namespace orvogen::device::sim::session {
class DeviceExecutionSession;
}

namespace orvogen::sim::session {
class VariableSession;
}

namespace orvogen::sdf::sim::session {

class ExecutionSession;
struct ActorFiring;

// The run-time side of one block while its dataflow program runs: the values
// of its inputs, outputs and state variables in variable sessions, the
// callback that the block plug-in and its dialog use, and the decision
// whether the block must fire. A debugging run uses this class as it is; a
// simulation run binds a block plug-in (ActorSimulationSession).
//
// The maps are filled at construction and never change, and every value
// access takes the lock of the program's values (which the worker holds for
// a whole period), so the worker and the GUI thread share a session without
// a lock of its own.
class ActorExecutionSession
    : public ::plugin::simulation::PluginCallbackByKind<ActorExecutionSession,
                                                        ::plugin::simulation::UnitCallback> {
public:
    // Variable sessions by name, walked in name order.
    using Sessions =
        std::map<std::string, std::shared_ptr<orvogen::sim::session::VariableSession>, std::less<>>;
    // What a firing of the actor does: run its block, or move a global
    // variable's value.
    enum class Kind { Block, GlobalVariableReader, GlobalVariableWriter };

    // One variable session per input, output and state variable of the
    // actor, each starting with the variable's current value. `program` owns
    // the session; `device` is null for an actor without a device session.
    static std::shared_ptr<ActorExecutionSession>
    create(const std::shared_ptr<Actor>& actor, ExecutionSession* program,
           const std::shared_ptr<orvogen::device::sim::session::DeviceExecutionSession>& device);
    ActorExecutionSession(
        const std::shared_ptr<Actor>& actor, ExecutionSession* program,
        const std::shared_ptr<orvogen::device::sim::session::DeviceExecutionSession>& device);
    ActorExecutionSession(const ActorExecutionSession&) = delete;
    ActorExecutionSession& operator=(const ActorExecutionSession&) = delete;
    ~ActorExecutionSession() override;

    // A name the actor does not have is logged as a warning and ignored;
    // actors have no configuration variables. The variable operations are
    // VariableOperations<ActorExecutionSession>.
    void beginTransaction(const QString& description) override;
    void endTransaction() override;
    void setValueChangedAsync() override;
    // The directory of the block type's plug-in description; the same text,
    // at the same address, for the whole session.
    const char* basePath() const override;
    ::plugin::simulation::DeviceCallback* getDeviceCallback() const override;
    const char* getVariantName() const override;
    bool isGuiVisible() const override;

    // Makes the block object the hooks go to, once, after the session is
    // made: a subclass binds its block here (and may throw); this class has
    // none. A program's sessions are all made before their blocks, so that
    // the block objects lie together in memory, which every firing reads.
    virtual void bind();
    // Hooks of the block: passed on to the block object a subclass bound,
    // nothing without one.
    virtual void start();
    virtual void step();
    virtual void stop();
    // When the actor fires: on every pass, leaving the value-changed flag
    // alone (blocks without a plug-in object that still take part); never
    // (a block whose object is missing); on every pass, clearing the flag
    // (blocks with state, time or I/O); or only once after the flag was set
    // or when an input token arrived (the rule of this class).
    enum class FiringRule : std::uint8_t { Always, Never, EveryPass, OnChange };

    // Whether the actor must fire now, by its rule. `firing` is what the
    // program session resolved for this actor from its port mapping.
    bool isStepNeeded(const ActorFiring& firing) {
        switch (m_firingRule) {
        case FiringRule::Always:
            return true;
        case FiringRule::Never:
            return false;
        case FiringRule::EveryPass:
            takeValueChanged();
            return true;
        case FiringRule::OnChange:
            break;
        }
        return takeValueChanged() || inputsChanged(firing);
    }
    // Whether a connected input's port holds a token this actor has not taken
    // yet (another value identity than the input's newest value). Only the
    // first edge of an input counts.
    static bool inputsChanged(const ActorFiring& firing);

    bool isValueChanged() const { return m_valueChanged.load(std::memory_order_relaxed); }
    void setValueChanged() { m_valueChanged.store(true); }

    // The sessions of all the actor's variables, in one piece of memory.
    std::span<const orvogen::sim::session::VariableSession> variables() const { return m_variables; }

    // Hands every history to the dialogs: inputs, outputs, then state
    // variables, each by name.
    void pollHistory();
    // Every variable session takes its model variable's value again, and the
    // actor fires on the next pass.
    void reset();

    // Empty for a name the actor does not have.
    std::shared_ptr<orvogen::sim::session::VariableSession> getInputSession(const std::string& name) const;
    std::shared_ptr<orvogen::sim::session::VariableSession> getOutputSession(const std::string& name) const;
    std::shared_ptr<orvogen::sim::session::VariableSession>
    getStateVariableSession(const std::string& name) const;

    // Decided once: an actor's type never changes.
    Kind getKind() const { return m_kind; }
    const std::shared_ptr<Actor>& getActor() const { return m_actor; }
    ExecutionSession* getProgramSession() const { return m_program; }
    // The block object bound, for a look ahead at its memory; null without one.
    const void* block() const { return m_block; }

protected:
    ::plugin::simulation::UnitDelegate& delegate() { return m_delegate; }
    // Clears the value-changed flag; whether it was set. A plain load first:
    // the flag is clear on nearly every firing.
    bool takeValueChanged() {
        return m_valueChanged.load(std::memory_order_relaxed) && m_valueChanged.exchange(false);
    }
    // Set by a subclass once it knows its block.
    void setFiringRule(FiringRule rule) { m_firingRule = rule; }
    // The block object the hooks go to; kept by the subclass.
    void bindBlock(::plugin::simulation::Unit* block) { m_block = block; }

private:
    friend struct ::plugin::simulation::VariableOperations<ActorExecutionSession>;

    // What a firing touches first, close together.
    std::atomic<bool> m_valueChanged{true};
    FiringRule m_firingRule = FiringRule::OnChange;
    Kind m_kind;
    // The sessions for the lookups that blocks make by name on every firing.
    VariableIndex m_inputIndex;
    VariableIndex m_outputIndex;
    VariableIndex m_stateVariableIndex;
    ::plugin::simulation::UnitDelegate m_delegate{this};
    ::plugin::simulation::Unit* m_block = nullptr;

    std::span<const orvogen::sim::session::VariableSession> m_variables;
    Sessions m_inputs;
    Sessions m_outputs;
    Sessions m_stateVariables;
    ExecutionSession* m_program;
    std::shared_ptr<orvogen::device::sim::session::DeviceExecutionSession> m_device;
    // Filled once: the type's description directory does not change during a run.
    std::string m_basePath;
    std::shared_ptr<Actor> m_actor;
};

} // namespace orvogen::sdf::sim::session

extern template class ::plugin::simulation::DataCallbackByKind<
    orvogen::sdf::sim::session::ActorExecutionSession, ::plugin::simulation::UnitCallback>;
extern template class ::plugin::simulation::PluginCallbackByKind<
    orvogen::sdf::sim::session::ActorExecutionSession, ::plugin::simulation::UnitCallback>;
