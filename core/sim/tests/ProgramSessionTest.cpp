/*
 * Edits, reads and resets a program session and checks what its blocks then compute. The counter
 * puts out 0, 1, 2 and so on, one number per period, and the total block adds up its input, so a
 * sum tells exactly which values arrived and when. Graph edits take effect only in the next
 * period, which is why the tests call run between an edit and its expectations. The last test
 * moves the periods to a second thread while the first keeps editing.
 */
#include "ProgramSessionTestSupport.h"
#include "orvogen/sdf/Port.h"

#include <atomic>
#include <set>
#include <thread>

namespace {

using namespace program_testing;
using orvogen::sdf::sim::session::PortExecutionSession;

class ProgramSessionTest : public ProgramFixture {
protected:
    // Goes from edge to port and from port to session, so edges that share an output port arrive
    // at the same session object.
    std::shared_ptr<PortExecutionSession> portOf(const SDFGraph::EdgeId& edge) const {
        return session->getPortSession(session->getPortMappingSession()->getPort(edge.value()));
    }
    std::size_t mappedEdges() const {
        const auto& mapping = *session->getPortMappingSession();
        return static_cast<std::size_t>(std::distance(mapping.begin(), mapping.end()));
    }
};

TEST_F(ProgramSessionTest, ProgramWithoutEdgesHasActorsButNoPorts) {
    const auto first = add(pass, "first");
    const auto second = add(counter, "second");
    startSession();
    EXPECT_TRUE(of(first));
    EXPECT_TRUE(of(second));
    EXPECT_EQ(mappedEdges(), 0u);
}

TEST_F(ProgramSessionTest, EdgesOfOneOutputShareOnePortSessionAlsoWhenEditedWhileRunning) {
    const auto source = add(counter, "count");
    const auto left = add(pass, "left");
    const auto right = add(pass, "right");
    const auto third = add(pass, "third");
    const auto toLeft = connect(source, left, "x");
    const auto toRight = connect(source, right, "x");
    startSession();
    run(1);
    ASSERT_TRUE(portOf(toLeft));
    EXPECT_EQ(portOf(toLeft), portOf(toRight));
    const auto shared = portOf(toLeft);

    // Both edits fall between two periods and the edge to `right` stays, so the port is never
    // without an edge and keeps its session.
    graph->removeEdge(toLeft);
    const auto toThird = connect(source, third, "x");
    run(2);
    EXPECT_EQ(portOf(toRight), shared);
    EXPECT_EQ(portOf(toThird), shared);
    // Three periods in all, so the counter's latest value is 2, and the new consumer sees it over
    // the port that was there before.
    EXPECT_EQ(output(third), 2);
    EXPECT_EQ(mappedEdges(), 2u);
}

TEST_F(ProgramSessionTest, LastEdgeOfAPortTakesItsSessionAlong) {
    const auto source = add(counter, "count");
    const auto target = add(pass, "target");
    const auto edge = connect(source, target, "x");
    startSession();
    run(1);
    // Looked up while the edge still exists, because the mapping drops the edge together with its
    // port.
    const auto port = session->getPortMappingSession()->getPort(edge.value());
    graph->removeEdge(edge);
    run(1);
    EXPECT_FALSE(session->getPortSession(port));
    EXPECT_EQ(mappedEdges(), 0u);
}

TEST_F(ProgramSessionTest, RemovingOneEdgeOfASharedOutputKeepsTheOtherConsumerFed) {
    const auto source = add(counter, "count");
    const auto first = add(total, "first");
    const auto second = add(total, "second");
    first->getInConnector("x")->write(Variant(100));
    const auto dropped = connect(source, first, "x");
    connect(source, second, "x");
    startSession();
    run(3);
    EXPECT_EQ(output(first), 0 + 1 + 2);
    EXPECT_EQ(output(second), 0 + 1 + 2);
    graph->removeEdge(dropped);
    run(2);
    EXPECT_EQ(output(second), 0 + 1 + 2 + 3 + 4);
    // With its edge gone, `first` reads the model's 100 in both later periods: 3 + 200 = 203.
    // Meanwhile `second` goes on with 3 and 4 and reaches 10.
    EXPECT_EQ(output(first), 0 + 1 + 2 + 100 + 100);
}

TEST_F(ProgramSessionTest, RemovedInputEdgeFallsBackToTheModelValueAndForcesTheConsumer) {
    const auto source = add(counter, "count");
    const auto target = add(total, "target");
    target->getInConnector("x")->write(Variant(100));
    const auto edge = connect(source, target, "x");
    startSession();
    run(3);
    EXPECT_EQ(output(target), 0 + 1 + 2);
    graph->removeEdge(edge);
    run(1);
    // The input must not stay at 2, the last value that came over the edge. With the 100 from the
    // model the sum goes from 3 to 103.
    EXPECT_EQ(of(target)->readInput("x").toInt32(), 100);
    EXPECT_EQ(output(target), 3 + 100);
}

TEST_F(ProgramSessionTest, BlockAddedWhileRunningIsStartedByTheNextPeriodAndAnnounced) {
    const auto source = add(counter, "count");
    startSession();
    run(1);
    // Clears the counter's events, so that positions 0 and 1 below belong to the late block, which
    // is made and started ahead of anything else the period records.
    takeEvents();

    const auto late = add(total, "late");
    Recorder heard;
    late->registerObserver(DataRole::ExecutionSessionChanged, &heard);
    connect(source, late, "x");
    EXPECT_FALSE(of(late)) << "nothing happens before the worker's next period";
    run(1);
    const std::vector<std::string> events = takeEvents();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "ZEB GmbH Test Total made");
    EXPECT_EQ(events[1], "ZEB GmbH Test Total start");
    ASSERT_EQ(heard.calls.size(), 1u);
    EXPECT_EQ(heard.calls[0].value.get<std::shared_ptr<orvogen::sdf::plugin::RunSession>>(), owner);
    // The counter gave 0 in the first period, before this block existed, and 1 in the second, so
    // the sum is 1.
    EXPECT_EQ(output(late), 1);
}

TEST_F(ProgramSessionTest, BlockRemovedWhileRunningIsStoppedByTheWorker) {
    add(counter, "count");
    const auto gone = add(pass, "gone");
    startSession();
    run(1);
    takeEvents();
    graph->removeActor(gone);
    run(1);
    const std::vector<std::string> events = takeEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "ZEB GmbH Test Pass stop"), events.end());
    // The test's own pointer keeps the actor alive, so it can still be asked for after the graph
    // has let it go.
    EXPECT_FALSE(of(gone));
}

TEST_F(ProgramSessionTest, ReadsAndWritesRouteByKindOfVariable) {
    const auto source = add(counter, "count");
    const auto idle = add(pass, "idle");
    project->addGlobalVariable("level", int16);
    const auto global = project->globalVariableByName("level");
    const auto level = VariableSession::create(global.get());
    owner->globals["level"] = level;
    startSession();
    // Uses up the forced first pass; otherwise the actor would fire anyway and the check after the
    // global write would prove nothing.
    EXPECT_TRUE(stepNeeded(idle));

    // A global variable's write goes to its session and forces no actor.
    Variant read;
    EXPECT_TRUE(session->write(*global, Variant(4)));
    EXPECT_TRUE(session->read(*global, read));
    EXPECT_EQ(read.toInt32(), 4);
    EXPECT_FALSE(stepNeeded(idle));

    // A connector's or state variable's write forces its actor; the model
    // keeps its value.
    EXPECT_TRUE(session->write(*idle->getInConnector("x"), Variant(6)));
    EXPECT_TRUE(stepNeeded(idle));
    EXPECT_TRUE(session->write(*source->getStateVariable("n"), Variant(9)));
    EXPECT_TRUE(session->read(*source->getStateVariable("n"), read));
    EXPECT_EQ(read.toInt32(), 9);
    // The run holds 9 while the model still holds 0: a write through the session stays in the run.
    EXPECT_EQ(source->getStateVariable("n")->read().toInt32(), 0);
    EXPECT_TRUE(session->read(*idle->getInConnector("x"), read));
    EXPECT_EQ(read.toInt32(), 6);

    // Belongs to no actor and is not a global of the project, so the session has nowhere to route
    // it and both calls return false.
    const auto other = orvogen::model::Variable::create(orvogen::model::VariableType::create(int16, "other"),
                                                        int16, orvogen::model::VariableType::ReadWrite);
    EXPECT_FALSE(session->read(*other, read));
    EXPECT_FALSE(session->write(*other, read));
}

TEST_F(ProgramSessionTest, ResetRefillsPortsForcesActorsAndRestoresDelays) {
    const auto source = add(counter, "count");
    const auto target = add(total, "target");
    target->getInConnector("x")->write(Variant(100));
    const auto edge = connect(source, target, "x", 1);
    startSession();
    run(3);
    // The first firing keeps the model's input, then the counter's 1 and 2.
    EXPECT_EQ(output(target), 100 + 1 + 2);
    // Besides ending the run, this clears the fixture's started flag, so the run after the reset
    // starts the program anew.
    stop();
    session->reset();
    EXPECT_TRUE(Variant(portOf(edge)->front()).isEmpty());
    EXPECT_EQ(of(source)->readStateVariable("n").toInt32(), 0);
    EXPECT_EQ(of(target)->readStateVariable("sum").toInt32(), 0);
    run(2);
    // The delay holds back the first period again, so the target takes 100 and then 1. On an
    // undelayed edge it would have read the counter's 0 and 1 instead.
    EXPECT_EQ(output(target), 100 + 1);
}

// The worker runs periods while this thread edits the graph: every block is
// made, started, stepped and stopped by the worker.
TEST_F(ProgramSessionTest, EditsDuringARunReachTheBlocksOnlyThroughTheWorker) {
    const auto source = add(counter, "count");
    startSession();
    // Made here: the blocks of the program as it was when the run began.
    takeEvents();
    std::atomic<bool> done{false};
    // A plain variable is enough: the worker writes it, and this thread reads it only after join,
    // which orders the two accesses.
    std::thread::id workerId;
    std::thread worker([&] {
        workerId = std::this_thread::get_id();
        // One period runs even if `done` is already set when the worker gets going, so the record
        // cannot end up empty.
        run(1);
        while (!done.load())
            run(1);
        // Stopping here and not after the join makes the stop events carry the worker's id as
        // well.
        stop();
    });
    // A block may come and go between two periods without the worker ever seeing it. The test does
    // not count blocks, so either outcome is fine.
    for (int round = 0; round < 20; ++round) {
        const auto extra = add(total, ("extra" + std::to_string(round)).c_str());
        connect(source, extra, "x");
        Variant value;
        session->read(*source->getOutConnector("y"), value);
        session->pollHistory();
        graph->removeActor(extra);
    }
    done = true;
    worker.join();
    std::set<std::thread::id> threads;
    // Reads the probe directly because takeEvents drops the thread ids. Removals are left out, as
    // the destruction of a block object is not tied to the worker.
    for (const TestBlockProbe::Event& event : probe().take())
        if (event.text.find(" removed") == std::string::npos)
            threads.insert(event.thread);
    EXPECT_EQ(threads, std::set<std::thread::id>{workerId});
}

} // namespace
