#pragma once

#include "util/PlaceIndex.h"
#include "util/RecursiveSpinLock.h"
#include "util/observer/Observer.h"
#include "util/observer/PointerSet.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <boost/container/small_vector.hpp>
#include <boost/smart_ptr/intrusive_ptr.hpp>
#include <boost/smart_ptr/intrusive_ref_counter.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace util::observer {

// The notifying side of change notification. Observers subscribe to single
// roles or to every role; a child observable receives a copy of its parent's
// subscriptions and every later change of them. A notification is delivered
// synchronously on the notifying thread, but no lock is held while an
// observer is called: observers take other locks and notify others, and code
// notifies while holding locks of its own, so a lock held across the call
// would order those locks against each other on every path. Deliveries of
// one observable on several threads may therefore overlap, and an observer
// guards its own state.
//
// A child's copies of its parent's subscriptions are recorded by the parent
// alone: ending an observer's subscriptions in the parent ends them in the
// children, and a program of many blocks, whose observer subscribes to every
// block, keeps one record per block instead of one for each of its
// connectors. A child that leaves its parent and lives on keeps its copies,
// and from then on records them itself.
//
// Lock order: a parent before its children, an observable before its
// observers. An observer that ends its subscriptions never waits for an
// observable while holding its own lock.
template <class Role, class Value> class Observable {
public:
    using ObserverType = Observer<Role, Value>;

    Observable() : m_core(new Core) {}
    // A copy starts without observers, children or parent.
    Observable(const Observable&) : Observable() {}
    Observable& operator=(const Observable&) { return *this; }
    virtual ~Observable();

    void registerObserver(Role role, ObserverType* observer);
    void registerObserver(ObserverType* observer);
    // Subscribes to the role as this observable itself notifies it: children
    // neither receive the subscription nor inherit it when they join, so an
    // observer of a parent with many children costs one entry. A role
    // subscription that children receive takes the place of this one.
    void registerObserverWithoutChildren(Role role, ObserverType* observer);
    // Ends the role subscription of either kind.
    void deregisterObserver(Role role, ObserverType* observer);
    // Ends the all-role subscription only.
    void deregisterObserver(ObserverType* observer);
    // Ends the single-role subscriptions; the all-role subscription stays.
    void deregisterObserverAllRoles(ObserverType* observer);

    // Calls the observers of the role, then those of the role without
    // children, then the all-role observers, each in registration order.
    // Observers registered during the delivery (on any thread) are not called
    // by it; observers deregistered during it are not called any more.
    void notify(Role role, Observable* sender, Value value) const;
    // The same, with the value made only when the role was ever subscribed to:
    // for values whose making allocates or locks, which most notifications
    // of a program being built reach nobody with.
    template <class MakeValue>
    requires std::is_invocable_r_v<Value, MakeValue&>
    void notify(Role role, Observable* sender, MakeValue makeValue) const {
        if (mayBeObserved(role))
            notify(role, sender, Value(makeValue()));
    }

    void addAsChildObservable(Observable* parent) { parent->addChildObservable(this); }
    void removeAsChildObservable(Observable* parent) { parent->removeChildObservable(this); }

protected:
    // A child has at most one parent: a child that has one is refused.
    void addChildObservable(Observable* child);
    // The child keeps the subscriptions it received, and from then on it and
    // their observers record them.
    void removeChildObservable(Observable* child);
    // Removes every child as removeChildObservable does, at once: for an
    // observable whose children go with its members, before its own
    // destructor runs, and would each erase their entry here.
    void removeAllChildObservables();

private:
    friend class Observer<Role, Value>;

    // A subscription of the parent's that a child receives, when it is made
    // or when the child joins: as registerObserver, but recorded by neither
    // side here.
    void inheritObserver(Role role, ObserverType* observer);
    void inheritObserver(ObserverType* observer);
    // For a child that has just left its parent, called with its lock held:
    // it and its observers record the subscriptions it received, which it
    // keeps. Its own children's copies are reached through it.
    void keepInheritedSubscriptions() {
        const auto keep = [this](ObserverType* observer) {
            if (m_observers.contains(observer))
                return;
            m_observers.insert(observer);
            observer->addToObservables(this);
        };
        for (const auto& entry : m_roleObservers)
            entry.second.forEach(keep);
        if (m_extras)
            m_extras->allRoleObservers.forEach(keep);
    }

    // The lock lives apart from the observable, so that an observer ending its
    // subscriptions can still take it while the observable is being destroyed
    // and learn from `alive` that nothing is left to end. Counted in itself:
    // every observable has one, and a shared pointer's separate counts and
    // pointer would add half as much again to it.
    struct Core : boost::intrusive_ref_counter<Core, boost::thread_safe_counter> {
        RecursiveSpinLock mutex;
        bool alive = true;
    };
    using CorePointer = boost::intrusive_ptr<Core>;

    // Observers in registration order. An erased entry leaves a null place
    // behind, so a walk in progress neither skips nor repeats anyone; the
    // null places are given back, outside deliveries, once they are half the
    // list. A short list is searched; a long one keeps every observer's place
    // in an index, so that erasing searches nothing. The one observer most
    // lists have is kept in place.
    class Subscribers {
    public:
        bool contains(ObserverType* observer) const { return find(observer) != m_order.size(); }

        void insert(ObserverType* observer) {
            if (m_places) {
                const std::size_t place = m_order.size();
                if (m_places->insert(observer, place, list()) != place)
                    return;
                try {
                    m_order.push_back(observer);
                } catch (...) {
                    m_places->erase(observer, place);
                    throw;
                }
                return;
            }
            if (contains(observer))
                return;
            m_order.push_back(observer);
            if (m_order.size() > indexedFrom)
                index();
        }

        // Whether the observer was in the list.
        bool erase(ObserverType* observer, bool delivering) {
            const std::size_t place = find(observer);
            if (place == m_order.size())
                return false;
            // Outside deliveries a short list without gaps closes up at once.
            if (!delivering && !m_places && m_holes == 0) {
                m_order.erase(m_order.begin() + static_cast<std::ptrdiff_t>(place));
                return true;
            }
            m_order[place] = nullptr;
            if (m_places)
                m_places->erase(observer, place);
            ++m_holes;
            if (!delivering)
                compact();
            return true;
        }

        std::size_t size() const { return m_order.size(); }

        // The observer at a place, null where one was erased.
        ObserverType* at(std::size_t place) const { return m_order[place]; }

        void compact() const {
            if (m_holes * 2 <= m_order.size())
                return;
            m_order.erase(std::remove(m_order.begin(), m_order.end(), nullptr), m_order.end());
            m_holes = 0;
            if (m_places)
                index();
        }

        template <class Function> void forEach(Function function) const {
            for (std::size_t i = 0; i < m_order.size(); ++i) {
                if (ObserverType* observer = m_order[i])
                    function(observer);
            }
        }

    private:
        // Above this many a linear search costs more than the index.
        static constexpr std::size_t indexedFrom = 16;

        std::size_t find(ObserverType* observer) const {
            if (m_places) {
                const std::size_t place = m_places->find(observer, list());
                return place != PlaceIndex::none ? place : m_order.size();
            }
            return static_cast<std::size_t>(std::find(m_order.begin(), m_order.end(), observer) -
                                            m_order.begin());
        }

        std::span<ObserverType* const> list() const { return {m_order.data(), m_order.size()}; }

        void index() const {
            auto places = std::make_unique<PlaceIndex>(m_order.size());
            for (std::size_t place = 0; place < m_order.size(); ++place) {
                if (m_order[place])
                    places->insert(m_order[place], place, list());
            }
            m_places = std::move(places);
        }

        mutable boost::container::small_vector<ObserverType*, 1> m_order;
        mutable std::unique_ptr<PlaceIndex> m_places;
        mutable std::size_t m_holes = 0;
    };

    // The subscriptions of each role, in the order the roles were first
    // subscribed to; a role's entry stays once made, so a delivery may keep
    // its place while observers subscribe to other roles. The first role is
    // kept in place: nearly every observable of a program has one (the
    // program's subscription that each block's connectors receive), and a
    // separate allocation for it was a twentieth of building and loading.
    // The functions below take either list as its common base.
    using RoleSubscriptions = boost::container::small_vector_base<std::pair<Role, Subscribers>>;
    using SharedRoleSubscriptions = boost::container::small_vector<std::pair<Role, Subscribers>, 1>;

    // What few observables have: children, subscriptions of their own and
    // all-role subscriptions. Most, a connector's among them, have none of
    // them and would spend well over a hundred bytes each on the empty
    // containers.
    struct Extras {
        PointerSet<Observable> children;
        // Role subscriptions that the children do not share; a block's
        // variant has two (the block entering and leaving the graph).
        boost::container::small_vector<std::pair<Role, Subscribers>, 2> ownRoleObservers;
        Subscribers allRoleObservers;
    };

    static Subscribers* subscribersOf(RoleSubscriptions& subscriptions, const Role& role) {
        for (auto& entry : subscriptions) {
            if (entry.first == role)
                return &entry.second;
        }
        return nullptr;
    }

    static Subscribers& subscribersFor(RoleSubscriptions& subscriptions, const Role& role) {
        if (Subscribers* subscribers = subscribersOf(subscriptions, role))
            return *subscribers;
        return subscriptions.emplace_back(role, Subscribers()).second;
    }

    // The lists of one delivery and how long they were when it began. While
    // any delivery is in progress the lists keep their places (erasing leaves
    // a null place, registering appends), so a delivery walks exactly the
    // places it began with; the last delivery to end tidies the lists. A
    // delivery that finds nobody to call is not counted.
    class Delivery {
    public:
        // A role's list is named by its entry, which stays where it is while
        // other roles' entries are added; no roles means the all-role list.
        struct List {
            const RoleSubscriptions* roles = nullptr;
            std::size_t entry = 0;
            std::size_t length = 0;
        };

        Delivery(const Observable& observable, const Role& role) : m_observable(observable) {
            std::lock_guard lock(m_observable.m_core->mutex);
            m_lists[0] = listOf(m_observable.m_roleObservers, role);
            if (const Extras* extras = m_observable.m_extras.get()) {
                m_lists[1] = listOf(extras->ownRoleObservers, role);
                m_lists[2] = {nullptr, 0, extras->allRoleObservers.size()};
            }
            m_counted = m_lists[0].length + m_lists[1].length + m_lists[2].length > 0;
            if (m_counted)
                ++m_observable.m_deliveries;
        }
        Delivery(const Delivery&) = delete;
        Delivery& operator=(const Delivery&) = delete;
        ~Delivery() {
            if (!m_counted)
                return;
            std::lock_guard lock(m_observable.m_core->mutex);
            if (--m_observable.m_deliveries == 0) {
                for (const auto& entry : m_observable.m_roleObservers)
                    entry.second.compact();
                if (const Extras* extras = m_observable.m_extras.get()) {
                    for (const auto& entry : extras->ownRoleObservers)
                        entry.second.compact();
                    extras->allRoleObservers.compact();
                }
            }
        }

        const std::array<List, 3>& lists() const { return m_lists; }

        // The list as it is now; called under the lock.
        const Subscribers& subscribers(const List& list) const {
            return list.roles ? (*list.roles)[list.entry].second : m_observable.m_extras->allRoleObservers;
        }

    private:
        static List listOf(const RoleSubscriptions& subscriptions, const Role& role) {
            for (std::size_t entry = 0; entry < subscriptions.size(); ++entry) {
                if (subscriptions[entry].first == role)
                    return List{&subscriptions, entry, subscriptions[entry].second.size()};
            }
            return List{};
        }

        const Observable& m_observable;
        std::array<List, 3> m_lists;
        bool m_counted = false;
    };

    bool delivering() const { return m_deliveries > 0; }

    bool mayBeObserved(const Role& role) const {
        return m_subscribedRoles.load(std::memory_order_acquire) & (bitOf(role) | everyRole);
    }

    // The bit of a role in the roles subscribed to; the last bit stands for
    // the all-role subscriptions and for every role from it on.
    static constexpr std::uint64_t everyRole = std::uint64_t{1} << 63;
    static std::uint64_t bitOf(const Role& role) {
        const auto number = static_cast<std::uint64_t>(role);
        return number < 63 ? std::uint64_t{1} << number : everyRole;
    }
    // Called under the lock once the subscription is in its list.
    void markSubscribed(std::uint64_t bits) { m_subscribedRoles.fetch_or(bits, std::memory_order_release); }

    template <class Function> void forEachChild(Function function) const {
        if (!m_extras)
            return;
        for (Observable* child : m_extras->children)
            function(child);
    }

    Extras& extras() {
        if (!m_extras)
            m_extras = std::make_unique<Extras>();
        return *m_extras;
    }

    // Ends every subscription of the observer here and in the children, and
    // forgets it; called with the lock held by an observer that ends its
    // subscriptions. The children hold copies of the subscriptions that they
    // receive, which a deregistration here ends in them as well: only an
    // observer found among those has copies to end.
    void releaseObserver(ObserverType* observer) {
        const bool during = delivering();
        bool copied = false;
        for (auto& entry : m_roleObservers)
            copied |= entry.second.erase(observer, during);
        if (m_extras) {
            for (auto& entry : m_extras->ownRoleObservers)
                entry.second.erase(observer, during);
            copied |= m_extras->allRoleObservers.erase(observer, during);
        }
        if (m_observers.contains(observer)) {
            m_observers.erase(observer);
            observer->removeFromObservables(this);
        }
        if (copied)
            forEachChild([observer](Observable* child) {
                std::lock_guard childLock(child->m_core->mutex);
                child->releaseObserver(observer);
            });
    }

    // Every observer registered here, other than through the parent, and not
    // destroyed since: each records this observable as well.
    PointerSet<ObserverType> m_observers;
    SharedRoleSubscriptions m_roleObservers;
    // Made on first use and kept until the observable goes, so that a
    // delivery may keep its places in them.
    std::unique_ptr<Extras> m_extras;
    Observable* m_parent = nullptr;
    CorePointer m_core;
    mutable int m_deliveries = 0;
    // Every role that ever had a subscriber here, read without the lock: a
    // notification of a role nobody subscribed to takes no lock. A
    // subscription made meanwhile on another thread is one made during the
    // delivery, which it does not reach anyway.
    std::atomic<std::uint64_t> m_subscribedRoles = 0;
};

template <class Role, class Value> Observable<Role, Value>::~Observable() {
    // All of it under the parent's lock, taken before ours. The children
    // take over the subscriptions they received before this observable
    // leaves its parent and its observers' records: until then an observer
    // that ends its subscriptions reaches the children through one of them.
    CorePointer parentCore;
    {
        std::lock_guard lock(m_core->mutex);
        if (m_parent)
            parentCore = m_parent->m_core;
    }
    std::unique_lock<RecursiveSpinLock> parentLock;
    if (parentCore)
        parentLock = std::unique_lock(parentCore->mutex);
    std::lock_guard lock(m_core->mutex);
    forEachChild([](Observable* child) {
        std::lock_guard childLock(child->m_core->mutex);
        child->m_parent = nullptr;
        child->keepInheritedSubscriptions();
    });
    if (parentCore && parentCore->alive && m_parent && m_parent->m_core == parentCore)
        m_parent->m_extras->children.erase(this);
    m_parent = nullptr;
    m_core->alive = false;
    for (ObserverType* observer : m_observers)
        observer->removeFromObservables(this);
}

template <class Role, class Value> void Observer<Role, Value>::detachFromObservables() {
    // Never wait for an observable's lock while holding our own: the
    // observables lock themselves first and then us. Each observable's lock
    // outlives it, so it can be taken safely once ours is released; a
    // destroyed observable has removed itself from our record by the time its
    // lock is free again.
    for (;;) {
        ObservableType* observable = nullptr;
        typename ObservableType::CorePointer core;
        {
            std::lock_guard lock(m_mutex);
            if (m_observables.empty())
                break;
            observable = m_observables.back();
            core = observable->m_core;
        }
        std::lock_guard observableLock(core->mutex);
        if (core->alive)
            observable->releaseObserver(this);
    }
    // No call to us begins any more; those still in progress end first.
    m_calls.waitForOtherThreads();
}

template <class Role, class Value>
void Observable<Role, Value>::registerObserver(Role role, ObserverType* observer) {
    // Subscribed as a child would be, and recorded on both sides.
    std::lock_guard lock(m_core->mutex);
    inheritObserver(role, observer);
    m_observers.insert(observer);
    observer->addToObservables(this);
}

template <class Role, class Value>
void Observable<Role, Value>::inheritObserver(Role role, ObserverType* observer) {
    std::lock_guard lock(m_core->mutex);
    if (m_extras) {
        if (Subscribers* own = subscribersOf(m_extras->ownRoleObservers, role))
            own->erase(observer, delivering());
    }
    subscribersFor(m_roleObservers, role).insert(observer);
    markSubscribed(bitOf(role));
    forEachChild([role, observer](Observable* child) { child->inheritObserver(role, observer); });
}

template <class Role, class Value>
void Observable<Role, Value>::registerObserverWithoutChildren(Role role, ObserverType* observer) {
    std::lock_guard lock(m_core->mutex);
    m_observers.insert(observer);
    const Subscribers* shared = subscribersOf(m_roleObservers, role);
    if (!shared || !shared->contains(observer))
        subscribersFor(extras().ownRoleObservers, role).insert(observer);
    markSubscribed(bitOf(role));
    observer->addToObservables(this);
}

template <class Role, class Value> void Observable<Role, Value>::registerObserver(ObserverType* observer) {
    std::lock_guard lock(m_core->mutex);
    inheritObserver(observer);
    m_observers.insert(observer);
    observer->addToObservables(this);
}

template <class Role, class Value> void Observable<Role, Value>::inheritObserver(ObserverType* observer) {
    std::lock_guard lock(m_core->mutex);
    extras().allRoleObservers.insert(observer);
    markSubscribed(everyRole);
    forEachChild([observer](Observable* child) { child->inheritObserver(observer); });
}

template <class Role, class Value>
void Observable<Role, Value>::deregisterObserver(Role role, ObserverType* observer) {
    std::lock_guard lock(m_core->mutex);
    if (Subscribers* subscribers = subscribersOf(m_roleObservers, role))
        subscribers->erase(observer, delivering());
    if (m_extras) {
        if (Subscribers* own = subscribersOf(m_extras->ownRoleObservers, role))
            own->erase(observer, delivering());
    }
    forEachChild([role, observer](Observable* child) { child->deregisterObserver(role, observer); });
}

template <class Role, class Value> void Observable<Role, Value>::deregisterObserver(ObserverType* observer) {
    std::lock_guard lock(m_core->mutex);
    if (m_extras)
        m_extras->allRoleObservers.erase(observer, delivering());
    forEachChild([observer](Observable* child) { child->deregisterObserver(observer); });
}

template <class Role, class Value>
void Observable<Role, Value>::deregisterObserverAllRoles(ObserverType* observer) {
    std::lock_guard lock(m_core->mutex);
    for (auto& entry : m_roleObservers)
        entry.second.erase(observer, delivering());
    if (m_extras) {
        for (auto& entry : m_extras->ownRoleObservers)
            entry.second.erase(observer, delivering());
    }
    forEachChild([observer](Observable* child) { child->deregisterObserverAllRoles(observer); });
}

template <class Role, class Value>
void Observable<Role, Value>::notify(Role role, Observable* sender, Value value) const {
    if (!mayBeObserved(role))
        return;
    const Delivery delivery(*this, role);
    for (const auto& list : delivery.lists()) {
        for (std::size_t place = 0; place < list.length; ++place) {
            // Each observer is picked and its call counted under the lock, and
            // called without it.
            std::unique_lock lock(m_core->mutex);
            ObserverType* observer = delivery.subscribers(list).at(place);
            if (!observer)
                continue;
            const CallsInProgress::Call call(observer->m_calls);
            lock.unlock();
            observer->on_notify(role, sender, value);
        }
    }
}

template <class Role, class Value> void Observable<Role, Value>::addChildObservable(Observable* child) {
    std::lock_guard lock(m_core->mutex);
    if (child == this || (m_extras && m_extras->children.contains(child)))
        return;
    std::lock_guard childLock(child->m_core->mutex);
    if (child->m_parent)
        return;
    Extras& own = extras();
    own.children.insert(child);
    child->m_parent = this;
    for (const auto& entry : m_roleObservers) {
        const Role role = entry.first;
        entry.second.forEach(
            [child, role](ObserverType* observer) { child->inheritObserver(role, observer); });
    }
    own.allRoleObservers.forEach([child](ObserverType* observer) { child->inheritObserver(observer); });
}

template <class Role, class Value> void Observable<Role, Value>::removeAllChildObservables() {
    std::lock_guard lock(m_core->mutex);
    if (!m_extras)
        return;
    for (Observable* child : m_extras->children) {
        std::lock_guard childLock(child->m_core->mutex);
        child->m_parent = nullptr;
        child->keepInheritedSubscriptions();
    }
    m_extras->children = {};
}

template <class Role, class Value> void Observable<Role, Value>::removeChildObservable(Observable* child) {
    std::lock_guard lock(m_core->mutex);
    if (!m_extras || !m_extras->children.contains(child))
        return;
    std::lock_guard childLock(child->m_core->mutex);
    m_extras->children.erase(child);
    child->m_parent = nullptr;
    child->keepInheritedSubscriptions();
}

} // namespace util::observer
