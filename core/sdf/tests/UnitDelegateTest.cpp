#include "ActorTestSupport.h"
#include "orvogen/sdf/StateVariable.h"
#include "orvogen/sdf/plugin/UnitDelegateImpl.h"
#include "plugin/gui/UnitInterface.h"

#include <atomic>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <thread>

namespace {

using namespace actor_testing;
using orvogen::sdf::Actor;
using orvogen::sdf::plugin::RunSession;
using orvogen::sdf::plugin::UnitDelegateImpl;

// A running session: one run-time callback per block it runs. Like the
// engine's session it answers a new delegate by announcing itself on the
// block that announced the delegate.
class TestSession : public RunSession,
                    public util::observer::Observer<DataRole, Variant>,
                    public std::enable_shared_from_this<TestSession> {
public:
    ~TestSession() override { detachFromObservables(); }

    plugin::simulation::UnitCallback* getActorCallback(const std::shared_ptr<Actor>& actor) const override {
        const auto entry = callbacks.find(actor.get());
        return entry != callbacks.end() ? entry->second.get() : nullptr;
    }

    void on_notify(const DataRole&, ObservableBase* sender, const Variant&) override {
        sender->notify(DataRole::ExecutionSessionChanged, sender, announcement());
    }

    // Starts the run on a subprogram and listens for new delegates of its blocks.
    void start(ObservableBase& subprogram, const std::shared_ptr<Actor>& actor) {
        callbacks[actor.get()] = std::make_unique<RuntimeCallback>();
        actor->registerObserver(DataRole::DelegateCreated, this);
        subprogram.notify(DataRole::ExecutionSessionChanged, &subprogram, announcement());
    }

    Variant announcement() { return Variant(std::static_pointer_cast<RunSession>(shared_from_this())); }

    std::map<const Actor*, std::unique_ptr<RuntimeCallback>> callbacks;
};

// A block widget's interface part that keeps, per refresh, the values it was
// shown by name ("in:", "out:" or "state:" before the name, "-" for none).
class Shown : public plugin::gui::UnitInterface {
public:
    using UnitInterface::UnitInterface;
    void update(const plugin::gui::UnitHistoryBundle& bundle) override {
        std::vector<std::string> refresh;
        const auto add = [&](const char* kind, const char* name,
                             plugin::gui::VariableHistoryBuffer* history) {
            if (history)
                refresh.push_back(std::string(kind) + name + "=" +
                                  (history->last().isEmpty() ? "-" : history->last().toString()));
        };
        add("in:", "gain", bundle.getInputHistory("gain"));
        add("in:", "a", bundle.getInputHistory("a"));
        add("out:", "y", bundle.getOutputHistory("y"));
        add("state:", "count", bundle.getStateVariableHistory("count"));
        refreshes.push_back(refresh);
    }
    std::vector<std::vector<std::string>> refreshes;
};

class UnitDelegateTest : public ActorFixture {
protected:
    void SetUp() override {
        ActorFixture::SetUp();
        actor = make(variantOf(gainType, "gain"), "g");
        actor->registerObserver(DataRole::DelegateCreated, &announced);
    }

    static void end(ObservableBase& subprogram) {
        subprogram.notify(DataRole::ExecutionSessionChanged, &subprogram, Variant());
    }

    std::shared_ptr<Actor> actor;
    Recorder announced;
    const std::shared_ptr<TestSession> session = std::make_shared<TestSession>();
};

TEST_F(UnitDelegateTest, TalksToTheActorWhileTheProjectIsEdited) {
    const UnitDelegateImpl delegate(actor);

    EXPECT_EQ(delegate.getSimCallback(), actor.get());
    ASSERT_EQ(announced.roles(), std::vector<DataRole>{DataRole::DelegateCreated});
    EXPECT_EQ(announced.calls[0].sender, static_cast<ObservableBase*>(actor.get()));
    EXPECT_EQ(announced.calls[0].value.get<UnitDelegateImpl*>(), &delegate);

    const sdf_testing::CapturedLog log;
    EXPECT_TRUE(delegate.getSimCallback()->readOutput("y").isEmpty());
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{"Warning: Cannot read output connectors when in modeling mode."});
}

TEST_F(UnitDelegateTest, FollowsARunFromStartToEnd) {
    const UnitDelegateImpl delegate(actor);

    session->start(*model, actor);
    EXPECT_EQ(delegate.getSimCallback(), session->callbacks.at(actor.get()).get());

    end(*model);
    EXPECT_EQ(delegate.getSimCallback(), actor.get());
}

TEST_F(UnitDelegateTest, ASessionThatRunsNoSuchBlockLeavesItWithoutCallback) {
    const UnitDelegateImpl delegate(actor);
    model->notify(DataRole::ExecutionSessionChanged, model.get(), session->announcement());
    EXPECT_EQ(delegate.getSimCallback(), nullptr);
}

// The session answers a delegate made during a run on the block, not on the
// subprogram; the delegate must still end up on the run-time callback.
TEST_F(UnitDelegateTest, ADelegateMadeDuringARunBindsToTheSession) {
    session->start(*model, actor);

    const UnitDelegateImpl delegate(actor);

    EXPECT_EQ(delegate.getSimCallback(), session->callbacks.at(actor.get()).get());
    end(*model);
    EXPECT_EQ(delegate.getSimCallback(), actor.get());
}

TEST_F(UnitDelegateTest, OutOfTheGraphTheBlockHasNoCallbackAndHearsNoRun) {
    const UnitDelegateImpl delegate(actor);

    leaveGraph(actor);
    EXPECT_EQ(delegate.getSimCallback(), nullptr);
    model->notify(DataRole::ExecutionSessionChanged, model.get(), session->announcement());
    EXPECT_EQ(delegate.getSimCallback(), nullptr);
}

TEST_F(UnitDelegateTest, BackInTheGraphDuringARunItAsksTheSessionAgain) {
    const UnitDelegateImpl delegate(actor);
    session->start(*model, actor);
    leaveGraph(actor);
    EXPECT_EQ(delegate.getSimCallback(), nullptr);
    announced.calls.clear();

    enterGraph(actor);

    EXPECT_EQ(announced.roles(), std::vector<DataRole>{DataRole::DelegateCreated});
    EXPECT_EQ(delegate.getSimCallback(), session->callbacks.at(actor.get()).get());
}

TEST_F(UnitDelegateTest, BackInTheGraphWithoutARunItTalksToTheActor) {
    const UnitDelegateImpl delegate(actor);
    leaveGraph(actor);
    announced.calls.clear();

    enterGraph(actor);

    EXPECT_EQ(delegate.getSimCallback(), actor.get());
    EXPECT_TRUE(announced.calls.empty());
    session->start(*model, actor);
    EXPECT_EQ(delegate.getSimCallback(), session->callbacks.at(actor.get()).get());
}

// The worker starts and ends runs while the GUI thread reads through the
// delegate.
TEST_F(UnitDelegateTest, SwitchingRunsWhileTheGuiReadsIsSafe) {
    UnitDelegateImpl delegate(actor);
    session->callbacks[actor.get()] = std::make_unique<RuntimeCallback>();
    const plugin::simulation::UnitCallback* const runtime = session->callbacks.at(actor.get()).get();
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int run = 0; run < 50; ++run) {
            model->notify(DataRole::ExecutionSessionChanged, model.get(), session->announcement());
            end(*model);
        }
        done = true;
    });
    int strayReads = 0;
    while (!done) {
        const plugin::simulation::UnitCallback* callback = delegate.engineCallback();
        if (callback != actor.get() && callback != runtime)
            ++strayReads;
    }
    worker.join();
    EXPECT_EQ(strayReads, 0);
    EXPECT_EQ(delegate.engineCallback(), actor.get());
}

TEST_F(UnitDelegateTest, ReportsTheProjectsModeWhateverRuns) {
    const UnitDelegateImpl delegate(actor);
    project->setExecutionMode(2);
    session->start(*model, actor);
    EXPECT_EQ(delegate.executionMode(), 2);
}

TEST_F(UnitDelegateTest, WhileEditingAWatchedVariablesChangeReachesTheWidgetAtOnce) {
    UnitDelegateImpl delegate(actor);
    actor->getInConnector("gain")->write(Variant(1.5f));
    Shown widget(delegate);
    delegate.flush();
    EXPECT_TRUE(widget.refreshes.empty()) << "nothing collected before a widget was attached";

    delegate.registerInput("gain", 1);
    actor->getInConnector("gain")->write(Variant(2.5f));
    actor->getInConnector("a")->write(Variant(1.0f));
    delegate.registerStateVariable("count", 1);
    actor->getStateVariable("count")->write(Variant(static_cast<std::int16_t>(4)));
    EXPECT_EQ(widget.refreshes, (std::vector<std::vector<std::string>>{{"in:gain=2.5"}, {"state:count=4"}}))
        << "an unwatched variable's change adds nothing, and an empty bundle is not delivered";
}

TEST_F(UnitDelegateTest, AfterARunTheWidgetIsShownTheEditValues) {
    UnitDelegateImpl delegate(actor);
    Shown widget(delegate);
    actor->getStateVariable("count")->write(Variant(static_cast<std::int16_t>(7)));
    delegate.registerInput("gain", 3);
    delegate.registerOutput("y", 3);
    delegate.registerStateVariable("count", 3);
    session->start(*model, actor);
    end(*model);
    EXPECT_TRUE(widget.refreshes.empty()) << "no refresh of its own";
    delegate.flush();
    EXPECT_EQ(widget.refreshes,
              (std::vector<std::vector<std::string>>{{"in:gain=-", "out:y=-", "state:count=7"}}));
}

TEST_F(UnitDelegateTest, WithoutAnActorItTalksToNothing) {
    const UnitDelegateImpl delegate(nullptr);
    EXPECT_EQ(delegate.getSimCallback(), nullptr);
    EXPECT_EQ(delegate.executionMode(), 0);
}

} // namespace
