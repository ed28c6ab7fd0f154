#pragma once

#include "orvogen/observer/DataRole.h"
#include "orvogen/sdf/sim/session/ActorFiring.h"
#include "orvogen/sdf/sim/session/FiringIndex.h"
#include "orvogen/sdf/sim/session/FiringPlan.h"
#include "orvogen/sdf/sim/session/SessionArena.h"
#include "util/RecursiveSpinLock.h"
#include "util/SharedForThisEnabled.h"
#include "util/observer/Observable.h"
#include "util/observer/Observer.h"
#include "zeb/core/variant/Variant.h"

#include <atomic>
#include <boost/container/flat_map.hpp>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace orvogen::model {
class Variable;
}

namespace orvogen::sdf {
class Actor;
class Model;
class Port;
class SDFScheduleNode;
} // namespace orvogen::sdf

namespace orvogen::sdf::gen::session {
class PortMappingSession;
}

namespace orvogen::device::sim::session {
class DeviceExecutionSession;
}

namespace orvogen::sdf::sim::session {

class ActorExecutionSession;
class PortExecutionSession;
class ProjectSession;

// The run-time state of one dataflow subprogram: an actor session per actor,
// a port session per port and the mapping of edges to ports, made by the
// project session when a run starts. It routes reads and writes of the
// program's variables, polls the histories, resets the program for a chart
// step's next entry and follows edits of the graph during the run.
//
// Threads: the worker builds the session and runs the generators; the GUI
// thread reads, writes and polls, and edits the graph. An edit is only
// queued where the GUI thread announces it; the worker applies the queue
// (applyGraphChanges) at the start of the program's next start, period or
// stop, so blocks are made, started and stopped by the worker alone. One
// lock guards the maps; no plug-in and no observer is called under it.
class ExecutionSession
    : public util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant>,
      public util::observer::Observer<orvogen::observer::DataRole, zeb::core::variant::Variant>,
      public util::SharedForThisEnabled<ExecutionSession> {
public:
    using ObservableType =
        util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant>;

    ExecutionSession(const ExecutionSession&) = delete;
    ExecutionSession& operator=(const ExecutionSession&) = delete;
    ~ExecutionSession() override;

    // Empty for the session of a chart step without a subprogram.
    const std::shared_ptr<Model>& getProgram() const { return m_program; }
    // The lock of every variable session of the program's actors. The worker
    // holds it for the firings of a period, letting a waiting thread in
    // between two firings, so that a firing takes no lock.
    const std::shared_ptr<util::RecursiveSpinLock>& getValueLock() const { return m_valueLock; }
    ProjectSession* getProjectSession() const { return m_owner; }

    // Empty when the actor has none.
    std::shared_ptr<ActorExecutionSession> getActorSession(const std::shared_ptr<Actor>& actor) const;
    // The actor's session, made when it has none (in simulation this binds
    // the block's plug-in and may throw util::Exception).
    std::shared_ptr<ActorExecutionSession> addActorSession(const std::shared_ptr<Actor>& actor);
    void removeActorSession(const std::shared_ptr<Actor>& actor);
    // What a firing of the actor touches; null when the actor has no
    // session. Worker only: the firings ask on every actor, so the firings
    // are indexed, and the index is made again after a session, an edge or
    // the mapping changed.
    const ActorFiring* getFiring(const Actor& actor);
    // The plan of a period over `schedule`, normally the program's current
    // schedule: kept for the next period, made again when another schedule
    // comes or the index changed. Worker only.
    const FiringPlan& getFiringPlan(const std::shared_ptr<SDFScheduleNode>& schedule);

    // The memory laid out for a session of the actor or port `owner`, handed
    // out once; empty for a session made after the start. Worker only.
    orvogen::sim::session::Placement placementOf(const void* owner, SessionArena::Part part);

    // Empty when the port has none.
    std::shared_ptr<PortExecutionSession> getPortSession(const std::shared_ptr<Port>& port) const;
    // The port's session, made filled with `initial` when it has none.
    std::shared_ptr<PortExecutionSession> addPortSession(const std::shared_ptr<Port>& port,
                                                         const zeb::core::variant::Variant& initial);
    void removePortSession(const std::shared_ptr<Port>& port);
    // Worker only.
    const std::shared_ptr<orvogen::sdf::gen::session::PortMappingSession>& getPortMappingSession() const {
        return m_mapping;
    }

    // Routed by the variable's kind: a global variable to its session in the
    // project session, a connector or state variable to its actor's session.
    // False, the value untouched, for another kind or an actor without session.
    bool read(const orvogen::model::Variable& variable, zeb::core::variant::Variant& value) const;
    // The same; a connector or state variable written makes its actor fire
    // on the next pass.
    bool write(const orvogen::model::Variable& variable, const zeb::core::variant::Variant& value);
    // Every actor session's histories, in the order of the actor map.
    void pollHistory();
    // For a chart step's next entry: values reloaded from the model, every
    // actor made to fire once, every port filled with an empty value and
    // every edge's delay restored.
    void reset();

    // Worker, at the start of the program's start, period and stop: applies
    // the graph edits queued since. A block added while the program runs is
    // started, a block removed is stopped.
    void applyGraphChanges();
    // The start generator marks the program running after starting its
    // blocks; the stop generator marks it stopped.
    void setRunning(bool running) { m_running = running; }

    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;

protected:
    ExecutionSession(const std::shared_ptr<Model>& program, ProjectSession* owner);
    // The rest of the construction, once the session is shared: ports from
    // the port allocation, then an actor session of `actorSessionSize`
    // bytes per actor of the graph, all in the memory laid out for them, and
    // then their blocks (ActorExecutionSession::bind), in the graph's order.
    void init(std::size_t actorSessionSize);
    // A new session of the kind the run needs, its block not bound yet.
    virtual std::shared_ptr<ActorExecutionSession> createActorSession(
        const std::shared_ptr<Actor>& actor,
        const std::shared_ptr<orvogen::device::sim::session::DeviceExecutionSession>& device) = 0;

private:
    // A graph edit as the GUI thread announced it.
    struct GraphChange {
        orvogen::observer::DataRole role;
        zeb::core::variant::Variant element;
        // An added edge's delay, read while the edit holds the program.
        unsigned delay;
    };
    void actorAdded(const std::shared_ptr<Actor>& actor);
    void actorRemoved(const std::shared_ptr<Actor>& actor);
    void edgeAdded(const GraphChange& change);
    void edgeRemoved(const GraphChange& change);
    void announceSessionOn(ObservableType& observable);
    // Enters a bound session and follows its actor's delegates.
    void keepActorSession(const std::shared_ptr<Actor>& actor,
                          const std::shared_ptr<ActorExecutionSession>& session);
    // The program's actors in the order its schedule fires them first.
    std::vector<std::shared_ptr<Actor>> firingOrder() const;
    // Memory for the sessions init makes, in the order of firingOrder.
    std::shared_ptr<SessionArena> layOut(std::size_t actorSessionSize) const;
    std::vector<std::shared_ptr<ActorExecutionSession>> actorSessions() const;
    // Makes the index again when a session or the mapping changed since.
    void updateIndex();

    std::shared_ptr<Model> m_program;
    ProjectSession* m_owner;
    std::shared_ptr<util::RecursiveSpinLock> m_valueLock = std::make_shared<util::RecursiveSpinLock>();
    // Null outside init: the sessions made in it keep it.
    std::shared_ptr<SessionArena> m_arena;
    std::map<std::shared_ptr<Port>, std::shared_ptr<PortExecutionSession>> m_portSessions;
    std::shared_ptr<orvogen::sdf::gen::session::PortMappingSession> m_mapping;
    std::map<std::shared_ptr<Actor>, std::shared_ptr<ActorExecutionSession>> m_actorSessions;
    // By edge number, the edges with initial tokens alone. Each has its own
    // count of them, its delay, and every consumer firing that passes its
    // port by counts it down; a firing reads no count of an edge without.
    // One array, which the firings' counting reads from few lines. Worker
    // only; the firings point into it, so that a change of it makes the
    // index again.
    boost::container::flat_map<unsigned, EdgeDelay> m_delays;
    // The index. Worker only.
    FiringIndex m_firings;
    std::atomic<bool> m_indexStale{true};
    // Counts the index's makings; a plan of another generation is stale.
    std::uint64_t m_indexGeneration = 0;
    // Worker only; points into the index.
    FiringPlan m_plan;
    mutable std::mutex m_lock;
    std::vector<GraphChange> m_changes;
    std::mutex m_changesLock;
    bool m_running = false;
};

} // namespace orvogen::sdf::sim::session
