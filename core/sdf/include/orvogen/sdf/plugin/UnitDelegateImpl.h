#pragma once

#include "orvogen/observer/DataRole.h"
#include "plugin/simulation/UnitDelegate.h"

#include <memory>
#include <mutex>

namespace orvogen::sdf {
class Actor;
}

namespace orvogen::sdf::plugin {

class RunSession;

// The delegate through which a block's plug-ins reach their block: the actor
// itself while the project is edited, the block's run-time callback while a
// session runs, nothing while the block is out of its graph. Runs start and
// end on the worker thread while the block's GUI reads on the GUI thread: a
// recursive lock guards the callback switch.
class UnitDelegateImpl
    : public ::plugin::simulation::UnitDelegate,
      public util::observer::Observer<orvogen::observer::DataRole, zeb::core::variant::Variant> {
public:
    using ObservableType =
        util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant>;

    // Talks to the actor and announces itself with DelegateCreated on the
    // actor, so that a session that runs already can bind it.
    explicit UnitDelegateImpl(const std::shared_ptr<Actor>& actor);
    UnitDelegateImpl(const UnitDelegateImpl&) = delete;
    UnitDelegateImpl& operator=(const UnitDelegateImpl&) = delete;
    ~UnitDelegateImpl() override;

    // The callback the block's GUI reads and writes through at this moment.
    ::plugin::simulation::UnitCallback* engineCallback() const;

    // The project's execution mode (0 simulation, 1 interpretation, 2 code
    // generation), whether or not a run is in progress.
    int executionMode() const;

    // Follows the actor into and out of its graph, and sessions starting and
    // ending on the actor's subprogram or answering on the actor.
    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;

private:
    void bindSession(const std::shared_ptr<RunSession>& session);

    std::shared_ptr<Actor> m_actor;
    std::shared_ptr<RunSession> m_session;
    mutable std::recursive_mutex m_lock;
};

} // namespace orvogen::sdf::plugin
