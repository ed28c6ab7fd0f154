#pragma once

#include "util/observer/Observer.h"
#include "util/unordered_set.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace util::observer {

// The notifying side of change notification. Observers subscribe to single
// roles or to every role; a child observable receives a copy of its parent's
// subscriptions and every later change of them. Notifications are delivered
// synchronously under the observable's recursive lock.
//
// Lock order: a parent before its children, an observable before its
// observers. An observer that ends its subscriptions never waits for an
// observable while holding its own lock.
template <class Role, class Value> class Observable {
public:
    using ObserverType = Observer<Role, Value>;

    Observable() : m_core(std::make_shared<Core>()) {}
    // A copy starts without observers, children or parent.
    Observable(const Observable&) : Observable() {}
    Observable& operator=(const Observable&) { return *this; }
    virtual ~Observable();

    void registerObserver(Role role, ObserverType* observer);
    void registerObserver(ObserverType* observer);
    void deregisterObserver(Role role, ObserverType* observer);
    // Ends the all-role subscription only.
    void deregisterObserver(ObserverType* observer);
    // Ends the single-role subscriptions; the all-role subscription stays.
    void deregisterObserverAllRoles(ObserverType* observer);

    // Calls the observers of the role, then the all-role observers, each in
    // registration order. Observers registered during the delivery are not
    // called by it; observers deregistered during it are not called any more.
    void notify(Role role, Observable* sender, Value value) const;

    void addAsChildObservable(Observable* parent) { parent->addChildObservable(this); }
    void removeAsChildObservable(Observable* parent) { parent->removeChildObservable(this); }

protected:
    // A child has at most one parent: a child that has one is refused.
    void addChildObservable(Observable* child);
    // The child keeps the subscriptions it received, and their observers keep
    // it recorded.
    void removeChildObservable(Observable* child);

private:
    friend class Observer<Role, Value>;

    // The lock lives apart from the observable, so that an observer ending its
    // subscriptions can still take it while the observable is being destroyed
    // and learn from `alive` that nothing is left to end.
    struct Core {
        std::recursive_mutex mutex;
        bool alive = true;
    };

    // Observers in registration order. While a delivery walks the list, an
    // erased entry leaves a null place behind, removed when the outermost
    // delivery ends, so the walk neither skips nor repeats anyone.
    class Subscribers {
    public:
        void insert(ObserverType* observer) {
            if (m_members.insert(observer).second)
                m_order.push_back(observer);
        }

        void erase(ObserverType* observer, bool delivering) {
            if (m_members.erase(observer) == 0)
                return;
            const auto place = std::find(m_order.begin(), m_order.end(), observer);
            if (delivering)
                *place = nullptr;
            else
                m_order.erase(place);
        }

        void deliver(const Role& role, Observable* sender, const Value& value) const {
            const std::size_t count = m_order.size();
            for (std::size_t i = 0; i < count; ++i) {
                if (ObserverType* observer = m_order[i])
                    observer->on_notify(role, sender, value);
            }
        }

        void compact() const { std::erase(m_order, nullptr); }

        template <class Function> void forEach(Function function) const {
            for (std::size_t i = 0; i < m_order.size(); ++i) {
                if (ObserverType* observer = m_order[i])
                    function(observer);
            }
        }

    private:
        std::set<ObserverType*> m_members;
        mutable std::vector<ObserverType*> m_order;
    };

    // Counts the deliveries in progress; the outermost one tidies the lists.
    class Delivery {
    public:
        explicit Delivery(const Observable& observable) : m_observable(observable) {
            ++m_observable.m_deliveries;
        }
        Delivery(const Delivery&) = delete;
        Delivery& operator=(const Delivery&) = delete;
        ~Delivery() {
            if (--m_observable.m_deliveries == 0) {
                for (const auto& entry : m_observable.m_roleObservers)
                    entry.second.compact();
                m_observable.m_allRoleObservers.compact();
            }
        }

    private:
        const Observable& m_observable;
    };

    bool delivering() const { return m_deliveries > 0; }

    template <class Function> void forEachChild(Function function) const {
        for (auto child = m_children.beginInOrder(); child != m_children.endInOrder(); ++child)
            function(**child);
    }

    // Ends every subscription of the observer here and in the children and
    // forgets it; called with the lock held by an observer that ends its
    // subscriptions.
    void releaseObserver(ObserverType* observer) {
        deregisterObserver(observer);
        deregisterObserverAllRoles(observer);
        m_observers.erase(observer);
        observer->removeFromObservables(this);
    }

    void leaveParent();

    // Every observer registered here in any way and not destroyed since.
    std::set<ObserverType*> m_observers;
    std::map<Role, Subscribers> m_roleObservers;
    Subscribers m_allRoleObservers;
    util::unordered_set<Observable*> m_children;
    Observable* m_parent = nullptr;
    std::shared_ptr<Core> m_core;
    mutable int m_deliveries = 0;
};

template <class Role, class Value> Observable<Role, Value>::~Observable() {
    leaveParent();
    std::lock_guard lock(m_core->mutex);
    m_core->alive = false;
    for (ObserverType* observer : m_observers)
        observer->removeFromObservables(this);
    forEachChild([](Observable* child) {
        std::lock_guard childLock(child->m_core->mutex);
        child->m_parent = nullptr;
    });
}

template <class Role, class Value> void Observable<Role, Value>::leaveParent() {
    // The parent is locked before the child, so its lock is taken without ours.
    std::shared_ptr<Core> parentCore;
    {
        std::lock_guard lock(m_core->mutex);
        if (!m_parent)
            return;
        parentCore = m_parent->m_core;
    }
    std::lock_guard parentLock(parentCore->mutex);
    std::lock_guard lock(m_core->mutex);
    if (parentCore->alive && m_parent && m_parent->m_core == parentCore)
        m_parent->m_children.erase(this);
    m_parent = nullptr;
}

template <class Role, class Value> void Observer<Role, Value>::detachFromObservables() {
    // Never wait for an observable's lock while holding our own: the
    // observables lock themselves first and then us. Each observable's lock
    // outlives it, so it can be taken safely once ours is released; a
    // destroyed observable has removed itself from our record by the time its
    // lock is free again.
    for (;;) {
        ObservableType* observable = nullptr;
        std::shared_ptr<typename ObservableType::Core> core;
        {
            std::lock_guard lock(m_mutex);
            if (m_observables.empty())
                return;
            observable = *m_observables.begin();
            core = observable->m_core;
        }
        std::lock_guard observableLock(core->mutex);
        if (core->alive)
            observable->releaseObserver(this);
    }
}

template <class Role, class Value>
void Observable<Role, Value>::registerObserver(Role role, ObserverType* observer) {
    std::lock_guard lock(m_core->mutex);
    m_observers.insert(observer);
    m_roleObservers[role].insert(observer);
    observer->addToObservables(this);
    forEachChild([role, observer](Observable* child) { child->registerObserver(role, observer); });
}

template <class Role, class Value> void Observable<Role, Value>::registerObserver(ObserverType* observer) {
    std::lock_guard lock(m_core->mutex);
    m_observers.insert(observer);
    m_allRoleObservers.insert(observer);
    observer->addToObservables(this);
    forEachChild([observer](Observable* child) { child->registerObserver(observer); });
}

template <class Role, class Value>
void Observable<Role, Value>::deregisterObserver(Role role, ObserverType* observer) {
    std::lock_guard lock(m_core->mutex);
    const auto entry = m_roleObservers.find(role);
    if (entry != m_roleObservers.end())
        entry->second.erase(observer, delivering());
    forEachChild([role, observer](Observable* child) { child->deregisterObserver(role, observer); });
}

template <class Role, class Value> void Observable<Role, Value>::deregisterObserver(ObserverType* observer) {
    std::lock_guard lock(m_core->mutex);
    m_allRoleObservers.erase(observer, delivering());
    forEachChild([observer](Observable* child) { child->deregisterObserver(observer); });
}

template <class Role, class Value>
void Observable<Role, Value>::deregisterObserverAllRoles(ObserverType* observer) {
    std::lock_guard lock(m_core->mutex);
    for (auto& entry : m_roleObservers)
        entry.second.erase(observer, delivering());
    forEachChild([observer](Observable* child) { child->deregisterObserverAllRoles(observer); });
}

template <class Role, class Value>
void Observable<Role, Value>::notify(Role role, Observable* sender, Value value) const {
    std::lock_guard lock(m_core->mutex);
    const Delivery delivery(*this);
    const auto entry = m_roleObservers.find(role);
    if (entry != m_roleObservers.end())
        entry->second.deliver(role, sender, value);
    m_allRoleObservers.deliver(role, sender, value);
}

template <class Role, class Value> void Observable<Role, Value>::addChildObservable(Observable* child) {
    std::lock_guard lock(m_core->mutex);
    if (child == this || m_children.find(child) != m_children.end())
        return;
    std::lock_guard childLock(child->m_core->mutex);
    if (child->m_parent)
        return;
    m_children.insert(child);
    child->m_parent = this;
    for (const auto& entry : m_roleObservers) {
        const Role role = entry.first;
        entry.second.forEach(
            [child, role](ObserverType* observer) { child->registerObserver(role, observer); });
    }
    m_allRoleObservers.forEach([child](ObserverType* observer) { child->registerObserver(observer); });
}

template <class Role, class Value> void Observable<Role, Value>::removeChildObservable(Observable* child) {
    std::lock_guard lock(m_core->mutex);
    if (m_children.find(child) == m_children.end())
        return;
    std::lock_guard childLock(child->m_core->mutex);
    m_children.erase(child);
    child->m_parent = nullptr;
}

} // namespace util::observer
