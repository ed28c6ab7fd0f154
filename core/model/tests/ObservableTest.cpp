/*
 * Tests the observer mechanism of the model: who is called for a role, in what order and how
 * often. Recorders write their name and the role's number into a common log, which the tests
 * compare as a whole. The first tests cover the two kinds of subscription, to one role or to all
 * roles, and how a parent passes both on to its children. Others destroy observers and observables
 * in different orders, or use a recorder's hook to change subscriptions while a delivery is under
 * way. The last ones cover values made on demand and the fixed numbers of the roles.
 */
#include "SentByHand.h"
#include "orvogen/observer/DataRole.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using orvogen::observer::DataRole;
using zeb::core::variant::Variant;
using ObservableBase = util::observer::Observable<DataRole, Variant>;
using ObserverBase = util::observer::Observer<DataRole, Variant>;

using Subject = model_testing::SentByHand;

// Writes "name:role" for every call into a shared log and then runs its hook.
class Recorder : public ObserverBase {
public:
    Recorder(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    // Detaches while the members still exist; the tests that destroy a recorder early rely on this
    // to end its subscriptions everywhere.
    ~Recorder() override { detachFromObservables(); }

    void on_notify(const DataRole& role, ObservableBase* sender, const Variant& value) override {
        m_log.push_back(m_name + ":" + std::to_string(role));
        lastSender = sender;
        lastValue = value;
        // Runs after the entry is written, so whatever the hook sends appears in the log behind
        // the call that caused it.
        if (hook)
            hook(role);
    }

    std::function<void(DataRole)> hook;
    // Meant for comparing addresses; it says nothing about whether the sender still exists.
    ObservableBase* lastSender = nullptr;
    Variant lastValue;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

using Log = std::vector<std::string>;

class ObservableTest : public ::testing::Test {
protected:
    Log log;
    Subject subject;
};

TEST_F(ObservableTest, RoleObserversComeBeforeAllRoleObserversAndBothAreCalled) {
    Recorder a("a", log);
    subject.registerObserver(&a);
    // The two kinds of subscription exist side by side, so ValueChanged reaches the recorder twice
    // and ValueWritten, which has no role subscription, once.
    subject.registerObserver(DataRole::ValueChanged, &a);

    subject.send(DataRole::ValueChanged);
    subject.send(DataRole::ValueWritten);

    EXPECT_EQ(log, (Log{"a:30", "a:30", "a:31"}));
    EXPECT_EQ(a.lastSender, &subject);
    // The subject sends the number of the role as the value, here 31.
    EXPECT_EQ(a.lastValue.toInt(), DataRole::ValueWritten);
}

TEST_F(ObservableTest, DeliversInRegistrationOrderWhichRegisteringAgainKeeps) {
    Recorder a("a", log);
    Recorder b("b", log);
    subject.registerObserver(DataRole::TypeChanged, &b);
    subject.registerObserver(DataRole::TypeChanged, &a);
    // Registering again neither moves b behind a nor adds a second call.
    subject.registerObserver(DataRole::TypeChanged, &b);

    subject.send(DataRole::TypeChanged);
    subject.send(DataRole::NameChanged);

    EXPECT_EQ(log, (Log{"b:33", "a:33"}));
}

TEST_F(ObservableTest, EachDeregistrationEndsOnlyItsOwnKindOfSubscription) {
    Recorder a("a", log);
    subject.registerObserver(DataRole::DeviceConnected, &a);
    subject.registerObserver(&a);

    // Without a role this ends the subscription to all roles. The one to DeviceConnected stays, so
    // 5 still arrives while DeviceDisconnected does not.
    subject.deregisterObserver(&a);
    subject.send(DataRole::DeviceConnected);
    subject.send(DataRole::DeviceDisconnected);
    EXPECT_EQ(log, (Log{"a:5"}));

    log.clear();
    subject.registerObserver(&a);
    // Goes by the all-roles subscription as well and, despite its name, does not clear the
    // subscriptions to single roles: DeviceConnected arrives once more.
    subject.deregisterObserverAllRoles(&a);
    subject.send(DataRole::DeviceConnected);
    EXPECT_EQ(log, (Log{"a:5"}));

    log.clear();
    subject.deregisterObserver(DataRole::NameChanged, &a);
    subject.deregisterObserver(&a);
    subject.send(DataRole::DeviceConnected);
    EXPECT_TRUE(log.empty());
}

TEST_F(ObservableTest, ChildrenReceiveTheParentsSubscriptionsBeforeAndAfterJoining) {
    Recorder early("early", log);
    Recorder late("late", log);
    Recorder own("own", log);
    Subject child;
    child.registerObserver(DataRole::ValueChanged, &own);
    subject.registerObserver(DataRole::ValueChanged, &early);

    // Joining hands the parent's existing subscription to the child, behind the child's own. The
    // one registered on the parent afterwards is passed down too, which gives own, early, late.
    subject.addChildObservable(&child);
    subject.registerObserver(&late);
    child.send(DataRole::ValueChanged);
    EXPECT_EQ(log, (Log{"own:30", "early:30", "late:30"}));

    log.clear();
    subject.send(DataRole::ValueChanged);
    // Subscriptions go down and not up: "own" belongs to the child and is not called by the
    // parent.
    EXPECT_EQ(log, (Log{"early:30", "late:30"}));

    log.clear();
    // Ending a subscription at the parent also ends it in the child.
    subject.deregisterObserver(DataRole::ValueChanged, &early);
    child.send(DataRole::ValueChanged);
    EXPECT_EQ(log, (Log{"own:30", "late:30"}));
}

TEST_F(ObservableTest, PropagationReachesGrandchildren) {
    Recorder a("a", log);
    Subject child;
    Subject grandchild;
    // Joins from the child's side, with the same effect as adding the child to the parent.
    child.addAsChildObservable(&subject);
    grandchild.addAsChildObservable(&child);

    // Registered at the top after both levels were joined, so the subscription has to travel
    // through the child to the grandchild.
    subject.registerObserver(DataRole::GraphElementAdded, &a);
    grandchild.send(DataRole::GraphElementAdded);

    EXPECT_EQ(log, (Log{"a:19"}));
}

TEST_F(ObservableTest, AChildThatHasAParentIsRefusedBySecondParent) {
    Recorder a("a", log);
    Subject other;
    Subject child;
    subject.addChildObservable(&child);
    // The second parent is turned down without an exception, and the child stays with the first.
    // That is why the observer of "other" hears nothing, while one registered on "subject" does.
    other.addChildObservable(&child);

    other.registerObserver(&a);
    child.send(DataRole::ActorRenamed);
    EXPECT_TRUE(log.empty());

    subject.registerObserver(&a);
    child.send(DataRole::ActorRenamed);
    EXPECT_EQ(log, (Log{"a:21"}));
}

TEST_F(ObservableTest, ARemovedChildKeepsItsSubscriptionsUntilTheObserverIsGone) {
    auto a = std::make_unique<Recorder>("a", log);
    Subject child;
    subject.addChildObservable(&child);
    subject.registerObserver(DataRole::ValueWritten, a.get());

    // The removal cuts the tie but not what was already handed over: ValueWritten still arrives,
    // while ValueChanged, registered on the former parent afterwards, does not.
    subject.removeChildObservable(&child);
    subject.registerObserver(DataRole::ValueChanged, a.get());
    child.send(DataRole::ValueWritten);
    child.send(DataRole::ValueChanged);
    EXPECT_EQ(log, (Log{"a:31"}));

    // The child is no longer tied to the parent, so the observer itself must reach the child to
    // end the subscription there.
    a.reset();
    child.send(DataRole::ValueWritten);
    EXPECT_EQ(log, (Log{"a:31"}));
}

TEST_F(ObservableTest, ChildrenRemovedAtOnceAreFreeToJoinAnotherParentAndOutliveThisOne) {
    Recorder a("a", log);
    Recorder b("b", log);
    auto parent = std::make_unique<Subject>();
    Subject first;
    Subject second;
    parent->addChildObservable(&first);
    parent->addChildObservable(&second);
    parent->registerObserver(DataRole::ValueWritten, &a);

    // Both children keep ValueWritten, which they got earlier, but miss the ValueChanged
    // registered next. Only the second child's send therefore leaves an entry.
    parent->removeAllChildObservables();
    parent->registerObserver(DataRole::ValueChanged, &a);
    first.send(DataRole::ValueChanged);
    second.send(DataRole::ValueWritten);
    EXPECT_EQ(log, (Log{"a:31"}));

    Subject other;
    // Works only because the removal made the child free; a child that still had a parent would be
    // refused.
    other.addChildObservable(&first);
    other.registerObserver(DataRole::NameChanged, &b);
    // The old parent goes while its former children live on. The first still hears through its new
    // parent, and the second has no subscription to NameChanged.
    parent.reset();
    first.send(DataRole::NameChanged);
    second.send(DataRole::NameChanged);
    EXPECT_EQ(log, (Log{"a:31", "b:" + std::to_string(DataRole::NameChanged)}));
}

TEST_F(ObservableTest, ChildrenOutlivingTheirParentKeepWhatTheyReceivedUntilTheObserverIsGone) {
    auto a = std::make_unique<Recorder>("a", log);
    auto parent = std::make_unique<Subject>();
    Subject child;
    Subject grandchild;
    parent->addChildObservable(&child);
    child.addChildObservable(&grandchild);
    parent->registerObserver(DataRole::ValueWritten, a.get());

    // The children were not removed beforehand, so the parent's destruction has to release them.
    // Child and grandchild keep their subscriptions and each deliver once.
    parent.reset();
    child.send(DataRole::ValueWritten);
    grandchild.send(DataRole::ValueWritten);
    EXPECT_EQ(log, (Log{"a:31", "a:31"}));

    // Ends the subscriptions at both levels although the parent they came from is already gone;
    // the log stays at two entries.
    a.reset();
    child.send(DataRole::ValueWritten);
    grandchild.send(DataRole::ValueWritten);
    EXPECT_EQ(log, (Log{"a:31", "a:31"}));
}

TEST_F(ObservableTest, DestroyedObserverIsForgottenByEveryObservableAndChild) {
    auto a = std::make_unique<Recorder>("a", log);
    Recorder b("b", log);
    Subject child;
    Subject other;
    subject.addChildObservable(&child);
    subject.registerObserver(DataRole::ValueChanged, a.get());
    subject.registerObserver(DataRole::ValueChanged, &b);
    other.registerObserver(a.get());

    // One destructor has to end subscriptions of both kinds on three observables, including the
    // child that received its own through the parent. What remains is b, called once by the
    // subject and once by the child.
    a.reset();
    subject.send(DataRole::ValueChanged);
    child.send(DataRole::ValueChanged);
    other.send(DataRole::ValueChanged);

    EXPECT_EQ(log, (Log{"b:30", "b:30"}));
}

TEST_F(ObservableTest, DestroyingObservablesFirstLeavesTheObserversDestructionHarmless) {
    auto a = std::make_unique<Recorder>("a", log);
    {
        Subject parent;
        Subject child;
        parent.addChildObservable(&child);
        parent.registerObserver(a.get());
        // The child goes first at the end of the block, while it is still in the parent's care.
        // Afterwards the observer must hold no pointer to either, or its destructor would reach
        // for destroyed objects; the test passes by getting through that.
        child.registerObserver(DataRole::NameChanged, a.get());
    }
    a.reset();
    SUCCEED();
}

TEST_F(ObservableTest, ChildDestroyedBeforeItsParentLeavesTheParentsChildren) {
    Recorder a("a", log);
    {
        Subject child;
        subject.addChildObservable(&child);
    }
    // Registering passes the subscription on to the children, so a pointer left behind by the
    // destroyed child would be used here.
    subject.registerObserver(&a);
    subject.send(DataRole::ItemRemoved);
    EXPECT_EQ(log, (Log{"a:37"}));
}

TEST_F(ObservableTest, NestedNotificationIsDeliveredDepthFirst) {
    Recorder a("a", log);
    Recorder b("b", log);
    a.hook = [this](DataRole role) {
        // The condition ends the recursion: the nested ValueWritten calls the hook again, which
        // then sends nothing.
        if (role == DataRole::ValueChanged)
            subject.send(DataRole::ValueWritten);
    };
    subject.registerObserver(&a);
    subject.registerObserver(&b);

    subject.send(DataRole::ValueChanged);

    // The nested delivery runs to its end before the outer one goes on, so b hears 31 before the
    // 30 that caused it.
    EXPECT_EQ(log, (Log{"a:30", "a:31", "b:31", "b:30"}));
}

TEST_F(ObservableTest, ObserverDeregisteredDuringDeliveryIsNotCalledAnyMore) {
    Recorder a("a", log);
    Recorder b("b", log);
    Recorder c("c", log);
    // a was registered first, so b is taken out before its turn in the running delivery. c must
    // still be reached in spite of the gap.
    a.hook = [this, &b](DataRole) { subject.deregisterObserver(DataRole::StepEntered, &b); };
    for (Recorder* recorder : {&a, &b, &c})
        subject.registerObserver(DataRole::StepEntered, recorder);

    subject.send(DataRole::StepEntered);
    EXPECT_EQ(log, (Log{"a:45", "c:45"}));

    log.clear();
    a.hook = nullptr;
    subject.send(DataRole::StepEntered);
    EXPECT_EQ(log, (Log{"a:45", "c:45"}));
}

TEST_F(ObservableTest, ObserverResubscribingDuringDeliveryIsNotCalledTwice) {
    Recorder a("a", log);
    Recorder b("b", log);
    // Leaves and comes back while its own call is running, which moves a behind b. The running
    // delivery does not call it a second time, and the next one shows the new order, b before a.
    a.hook = [this, &a](DataRole) {
        subject.deregisterObserver(DataRole::StepLeft, &a);
        subject.registerObserver(DataRole::StepLeft, &a);
    };
    subject.registerObserver(DataRole::StepLeft, &a);
    subject.registerObserver(DataRole::StepLeft, &b);

    subject.send(DataRole::StepLeft);
    EXPECT_EQ(log, (Log{"a:46", "b:46"}));

    log.clear();
    a.hook = nullptr;
    subject.send(DataRole::StepLeft);
    EXPECT_EQ(log, (Log{"b:46", "a:46"}));
}

TEST_F(ObservableTest, ObserverAddedDuringDeliveryIsCalledFromTheNextOneOn) {
    Recorder a("a", log);
    Recorder b("b", log);
    // The hook runs in both deliveries, but registering b again changes nothing. The first send
    // reaches a alone, the second a and then b.
    a.hook = [this, &b](DataRole) { subject.registerObserver(&b); };
    subject.registerObserver(&a);

    subject.send(DataRole::HistoryUpdated);
    subject.send(DataRole::HistoryUpdated);

    EXPECT_EQ(log, (Log{"a:50", "a:50", "b:50"}));
}

TEST_F(ObservableTest, ObserverDestroyedDuringDeliveryIsNotReached) {
    Recorder a("a", log);
    auto b = std::make_unique<Recorder>("b", log);
    a.hook = [&b](DataRole) { b.reset(); };
    // Must be registered before b, so that the hook destroys b while both of b's calls, the one
    // for the role and the one for all roles, are still to come.
    subject.registerObserver(DataRole::ProgramStopped, &a);
    subject.registerObserver(DataRole::ProgramStopped, b.get());
    subject.registerObserver(b.get());

    subject.send(DataRole::ProgramStopped);

    EXPECT_EQ(log, (Log{"a:48"}));
}

TEST_F(ObservableTest, ExceptionOfAnObserverEndsTheDeliveryAndReleasesTheLock) {
    Recorder a("a", log);
    Recorder b("b", log);
    a.hook = [](DataRole role) {
        if (role == DataRole::GuardChanged)
            throw std::runtime_error("refused");
    };
    subject.registerObserver(&a);
    subject.registerObserver(&b);

    // The exception passes through to the sender, and b does not get the role after a has thrown.
    EXPECT_THROW(subject.send(DataRole::GuardChanged), std::runtime_error);
    // Uses another thread, because the same thread can deliver again in the middle of a delivery,
    // as the nested case shows, and would not notice a lock left held. If it were still held, the
    // join would not return.
    std::thread other([this] { subject.send(DataRole::BranchAdded); });
    other.join();

    EXPECT_EQ(log, (Log{"a:40", "a:41", "b:41"}));
}

TEST_F(ObservableTest, AValueMadeOnDemandIsMadeOnlyWhereItsRoleIsSubscribedTo) {
    int made = 0;
    // The value is the number of values made so far, so the counter shows whether the function was
    // called and the value shows which call it came from.
    const auto make = [&made] { return Variant::fromInt(++made); };
    subject.notify(DataRole::ValueChanged, &subject, make);
    EXPECT_EQ(made, 0);

    Recorder a("a", log);
    subject.registerObserver(DataRole::ValueWritten, &a);
    subject.notify(DataRole::ValueChanged, &subject, make);
    EXPECT_EQ(made, 0);
    subject.notify(DataRole::ValueWritten, &subject, make);
    EXPECT_EQ(made, 1);

    Subject child;
    subject.addChildObservable(&child);
    // The subscription inherited from the parent counts, so a value is made. ValueChanged has no
    // subscriber in the child and costs nothing.
    child.notify(DataRole::ValueWritten, &child, make);
    child.notify(DataRole::ValueChanged, &child, make);
    EXPECT_EQ(made, 2);

    Recorder all("all", log);
    // A subscription to all roles counts for ValueChanged too, so the third value is made and
    // delivered.
    subject.registerObserver(&all);
    subject.notify(DataRole::ValueChanged, &subject, make);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(all.lastValue.toInt(), 3);
    EXPECT_EQ(log, (Log{"a:31", "a:31", "all:30"}));
}

// Code that compares the plain numbers depends on them, as the expected logs above do. A new role
// must therefore not shift the existing ones; the samples between 0 and 55 show it if one moves.
TEST(DataRoleTest, NumbersAreTheOnesOtherLibrariesSwitchOn) {
    EXPECT_EQ(DataRole::ProgramAdded, 0);
    EXPECT_EQ(DataRole::RegistryEntryChanged, 13);
    EXPECT_EQ(DataRole::VariableRenamed, 17);
    EXPECT_EQ(DataRole::ValueChanged, 30);
    EXPECT_EQ(DataRole::TypeChanged, 33);
    EXPECT_EQ(DataRole::StepEntered, 45);
    EXPECT_EQ(DataRole::ExecutionSessionChanged, 49);
    EXPECT_EQ(DataRole::NameChanged, 54);
    EXPECT_EQ(DataRole::RegistryEntryAdded, 55);
}

} // namespace
