#include "orvogen/sdf/plugin/UnitDelegateImpl.h"

#include "orvogen/model/Project.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/plugin/RunSession.h"

namespace orvogen::sdf::plugin {

using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

UnitDelegateImpl::UnitDelegateImpl(const std::shared_ptr<Actor>& actor)
    : ::plugin::simulation::UnitDelegate(actor.get()), m_actor(actor) {
    if (!m_actor)
        return;
    m_actor->getModel()->registerObserver(DataRole::ExecutionSessionChanged, this);
    m_actor->registerObserver(DataRole::GraphElementAdded, this);
    m_actor->registerObserver(DataRole::GraphElementRemoved, this);
    // A running session answers DelegateCreated on the actor, not on the
    // subprogram; without listening there a delegate made during a run would
    // never reach the run-time callback.
    m_actor->registerObserver(DataRole::ExecutionSessionChanged, this);
    m_actor->notify(DataRole::DelegateCreated, m_actor.get(), Variant(this));
}

UnitDelegateImpl::~UnitDelegateImpl() {
    detachFromObservables();
}

int UnitDelegateImpl::executionMode() const {
    return m_actor ? m_actor->getModel()->getProject()->executionMode() : 0;
}

void UnitDelegateImpl::on_notify(const DataRole& role, ObservableType*, const Variant& value) {
    switch (role) {
    case DataRole::GraphElementAdded:
        m_actor->getModel()->registerObserver(DataRole::ExecutionSessionChanged, this);
        if (m_session)
            m_actor->notify(DataRole::DelegateCreated, m_actor.get(), Variant(this));
        else
            setSimCallback(m_actor.get());
        return;
    case DataRole::GraphElementRemoved:
        m_actor->getModel()->deregisterObserver(DataRole::ExecutionSessionChanged, this);
        setSimCallback(nullptr);
        return;
    case DataRole::ExecutionSessionChanged:
        bindSession(value.get<std::shared_ptr<RunSession>>());
        return;
    default:
        return;
    }
}

void UnitDelegateImpl::bindSession(const std::shared_ptr<RunSession>& session) {
    m_session = session;
    setSimCallback(m_session ? m_session->getActorCallback(m_actor) : m_actor.get());
}

} // namespace orvogen::sdf::plugin
