#pragma once

#include "orvogen/observer/DataRole.h"
#include "plugin/gui/UnitDelegate.h"

#include <memory>

namespace orvogen::model {
class Variable;
}

namespace orvogen::sdf {
class Actor;
}

namespace orvogen::sdf::plugin {

class RunSession;

// The delegate through which a block's plug-ins reach their block: the actor
// itself while the project is edited, the block's run-time callback while a
// session runs, nothing while the block is out of its graph. It collects what
// the block's widget shows: each value or property change of a watched
// variable while editing, the polled histories during a run, the edit-time
// values once a run ends. Runs start and end on the worker thread while the
// block's GUI reads and refreshes on the GUI thread: the delegate's lock
// guards the session with the callback switch, the registrations and the
// bundle.
class UnitDelegateImpl
    : public ::plugin::gui::UnitDelegate,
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

    // The project's execution mode, whether or not a run is in progress.
    ::plugin::gui::ExecutionMode_t executionMode() const override;

    // Hands what was collected to the widget; the GUI refreshes with it too.
    using ::plugin::gui::UnitDelegate::flush;

    // Follows the actor into and out of its graph, sessions starting and
    // ending on the actor's subprogram or answering on the actor, and the
    // changes and polled histories of the actor's variables.
    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;

private:
    struct BundleEntry {
        void (::plugin::gui::HistoryBundle::*history)(const char*,
                                                      std::shared_ptr<::plugin::gui::VariableHistoryBuffer>);
        void (::plugin::gui::HistoryBundle::*properties)(const char*,
                                                         std::shared_ptr<::plugin::gui::PropertyBuffer>);
    };

    void bindSession(const std::shared_ptr<RunSession>& session);
    void showEditValues();
    const BundleEntry* entryOf(const orvogen::model::Variable& variable) const;
    void addChange(ObservableType* sender);
    void addPolled(ObservableType* sender, const zeb::core::variant::Variant& value);

    std::shared_ptr<Actor> m_actor;
    std::shared_ptr<RunSession> m_session;
};

} // namespace orvogen::sdf::plugin
