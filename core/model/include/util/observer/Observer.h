#pragma once

#include "util/observer/CallsInProgress.h"
#include "util/observer/PointerSet.h"
#include "util/RecursiveSpinLock.h"

#include <mutex>

namespace util::observer {

template <class Role, class Value> class Observable;

// The receiving side of change notification. An observer records every
// observable it was registered with, so that its destruction can end all its
// subscriptions, those that the observables' children received among them;
// neither side owns the other.
template <class Role, class Value> class Observer {
public:
    using ObservableType = Observable<Role, Value>;

    Observer() = default;
    // A copy starts without subscriptions.
    Observer(const Observer&) : Observer() {}
    Observer& operator=(const Observer&) { return *this; }
    virtual ~Observer() { detachFromObservables(); }

    // Called synchronously on the notifying thread, with no lock held: calls
    // from several threads may overlap, so an observer guards its own state.
    virtual void on_notify(const Role& role, ObservableType* sender, const Value& value) = 0;

protected:
    // Ends every subscription of this observer and waits for the calls to it
    // that other threads are still making; a call that this thread is making
    // may destroy the observer. The base destructor runs after the derived
    // class is gone, so a derived observer that another thread may still
    // notify calls this first in its own destructor. Defined with the
    // observable.
    void detachFromObservables();

private:
    friend class Observable<Role, Value>;

    void addToObservables(ObservableType* observable) {
        std::lock_guard lock(m_mutex);
        m_observables.insert(observable);
    }

    void removeFromObservables(ObservableType* observable) {
        std::lock_guard lock(m_mutex);
        m_observables.erase(observable);
    }

    PointerSet<ObservableType> m_observables;
    RecursiveSpinLock m_mutex;
    CallsInProgress m_calls;
};

} // namespace util::observer
