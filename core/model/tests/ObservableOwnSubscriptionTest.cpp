/*
 * Tests subscriptions that belong to one observable alone and are not passed on to its children,
 * next to the ordinary ones that are. Nodes send roles by hand, and listeners write their name and
 * the role's number into a common log, whose content and order the tests compare. The listeners
 * are local to the tests and end before the log and the nodes of the fixture.
 */
#include "orvogen/observer/DataRole.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using orvogen::observer::DataRole;
using zeb::core::variant::Variant;
using ObservableBase = util::observer::Observable<DataRole, Variant>;
using ObserverBase = util::observer::Observer<DataRole, Variant>;
using Log = std::vector<std::string>;

class Node : public ObservableBase {
public:
    using ObservableBase::addChildObservable;

    // Passes itself as the sender and an empty value, since only the delivery matters here.
    void send(DataRole role) { notify(role, this, Variant()); }
};

class Listener : public ObserverBase {
public:
    // Keeps a reference, so the log has to outlive the listener.
    Listener(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}
    ~Listener() override { detachFromObservables(); }

    void on_notify(const DataRole& role, ObservableBase*, const Variant&) override {
        m_log.push_back(m_name + ":" + std::to_string(role));
    }

private:
    std::string m_name;
    Log& m_log;
};

class ObservableOwnSubscriptionTest : public ::testing::Test {
protected:
    Log log;
    Node parent;
    Node child;
};

TEST_F(ObservableOwnSubscriptionTest, ReachesTheObserverOnlyFromTheObservableItself) {
    Listener own("own", log);
    Listener shared("shared", log);
    Node later;
    parent.addChildObservable(&child);
    parent.registerObserverWithoutChildren(DataRole::ActorVariantRenamed, &own);
    parent.registerObserver(DataRole::ActorVariantRenamed, &shared);
    // Joins after both subscriptions were made: the shared one is handed to the new child, the
    // other is not.
    parent.addChildObservable(&later);

    parent.send(DataRole::ActorVariantRenamed);
    child.send(DataRole::ActorVariantRenamed);
    later.send(DataRole::ActorVariantRenamed);

    // The first two entries come from the parent. "own" was registered first but comes second,
    // because subscriptions without children are served after the shared ones. The two children
    // add "shared" once each.
    EXPECT_EQ(log, (Log{"shared:11", "own:11", "shared:11", "shared:11"}));
}

TEST_F(ObservableOwnSubscriptionTest, ASharedSubscriptionTakesItsPlaceAndIsDeliveredOnce) {
    Listener a("a", log);
    parent.addChildObservable(&child);
    // The shared subscription replaces the first one, and the third call adds nothing to it. The
    // parent thus delivers once, and so does the child.
    parent.registerObserverWithoutChildren(DataRole::NameChanged, &a);
    parent.registerObserver(DataRole::NameChanged, &a);
    parent.registerObserverWithoutChildren(DataRole::NameChanged, &a);

    parent.send(DataRole::NameChanged);
    child.send(DataRole::NameChanged);

    EXPECT_EQ(log, (Log{"a:54", "a:54"}));
}

TEST_F(ObservableOwnSubscriptionTest, EndsByDeregistrationAndByTheObserversDestruction) {
    Listener a("a", log);
    auto b = std::make_unique<Listener>("b", log);
    parent.registerObserverWithoutChildren(DataRole::TypeChanged, &a);
    parent.registerObserverWithoutChildren(DataRole::TypeChanged, b.get());

    parent.deregisterObserver(DataRole::TypeChanged, &a);
    // The listener's destructor detaches it, so the parent is left without a pointer to it.
    b.reset();
    parent.send(DataRole::TypeChanged);

    EXPECT_TRUE(log.empty());
}

// Erasing leaves places behind that are given back later; the observers
// left keep their order through that.
TEST_F(ObservableOwnSubscriptionTest, DeregisteringMostObserversKeepsTheOrderOfTheRest) {
    std::vector<std::unique_ptr<Listener>> listeners;
    for (int number = 0; number < 12; ++number) {
        listeners.push_back(std::make_unique<Listener>(std::to_string(number), log));
        parent.registerObserver(DataRole::ValueChanged, listeners.back().get());
    }
    // Takes out nine of the twelve, which leaves 3, 6 and 10.
    for (int number : {0, 1, 2, 4, 5, 7, 8, 9, 11})
        parent.deregisterObserver(DataRole::ValueChanged, listeners[static_cast<std::size_t>(number)].get());
    // Listener 1 comes back at the end and not at its former place, so it is called after 10.
    parent.registerObserver(DataRole::ValueChanged, listeners[1].get());

    parent.send(DataRole::ValueChanged);

    EXPECT_EQ(log, (Log{"3:30", "6:30", "10:30", "1:30"}));
}

} // namespace
