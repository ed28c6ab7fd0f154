#include "ProgramSessionTestSupport.h"
#include "orvogen/Exceptions.h"
#include "orvogen/model/Interfaceable.h"
#include "orvogen/sdf/SDFScheduleNode.h"
#include "plugin/simulation/PluginException.h"

#include <atomic>
#include <gmock/gmock.h>
#include <thread>

namespace {

using namespace program_testing;

class StepGeneratorTest : public ProgramFixture {};

// counter -> sum.a; sum -> pass -> sum.b with one initial token: the sum runs
// up the triangular numbers, one period behind on its feedback input.
TEST_F(StepGeneratorTest, DelayLoopFeedsBackThePreviousPeriod) {
    const auto source = add(counter, "count");
    const auto adder = add(sum, "sum");
    const auto back = add(pass, "back");
    connect(source, adder, "a");
    connect(adder, back, "x");
    connect(back, adder, "b", 1);
    startSession();

    // period: counter, sum (a + b), pass
    const std::vector<std::vector<int>> expected{{0, 0, 0}, {1, 1, 1}, {2, 3, 3}, {3, 6, 6}, {4, 10, 10}};
    for (const auto& row : expected) {
        run(1);
        EXPECT_EQ((std::vector<int>{output(source), output(adder), output(back)}), row);
    }
}

// Production 2, consumption 1: the consumer fires twice per period and finds
// the producer's one value both times, as the port acts as a register.
TEST_F(StepGeneratorTest, MultirateConsumerFiresTwicePerPeriod) {
    const auto source = add(counter, "count");
    const auto accumulate = add(total, "total");
    const auto follow = add(pass, "follow");
    connect(source, accumulate, "x", 0, 2, 1);
    connect(source, follow, "x", 0, 2, 1);
    startSession();

    // period k: the total adds k twice; the combinational follower fires
    // only for the first of its two firings.
    const std::vector<int> totals{0, 2, 6, 12};
    for (unsigned period = 0; period < totals.size(); ++period) {
        run(1);
        EXPECT_EQ(output(accumulate), totals[period]) << "period " << period;
        EXPECT_EQ(output(follow), static_cast<int>(period));
    }
    collect();
    EXPECT_EQ(steps("ZEB GmbH Test Counter"), 4u);
    EXPECT_EQ(steps("ZEB GmbH Test Total"), 8u);
    EXPECT_EQ(steps("ZEB GmbH Test Pass"), 4u);
}

// Schedule trees may share nodes: a period fires a shared node at each of
// its places, and a new schedule takes the place of the one before.
TEST_F(StepGeneratorTest, AScheduleFiresASharedNodeAtEachOfItsPlaces) {
    const auto source = add(counter, "count");
    startSession();
    run(0);
    const auto twice = orvogen::sdf::SDFScheduleNode::create(model.get(), 2);
    twice->addActor(source, 1);
    const auto root = orvogen::sdf::SDFScheduleNode::create(model.get(), 1);
    root->addChild(twice);
    root->addChild(twice);
    orvogen::sdf::sim::SimulationStepGenerator step(session, util::XTime(0u));
    root->acceptGenerator(step);
    collect();
    EXPECT_EQ(steps("ZEB GmbH Test Counter"), 4u);

    twice->acceptGenerator(step);
    collect();
    EXPECT_EQ(steps("ZEB GmbH Test Counter"), 6u);
    EXPECT_EQ(output(source), 5);
}

// A subprogram runs a period for the step generator only; it is a holder of
// interfaces, as charts see it.
TEST_F(StepGeneratorTest, ASubprogramRunsAPeriodForTheStepGeneratorAlone) {
    const auto source = add(counter, "count");
    startSession();
    run(2);
    EXPECT_EQ(output(source), 1);
    orvogen::sdf::sim::SimulationStartGenerator stranger(session);
    EXPECT_THAT([&] { model->acceptStepGenerator(stranger, true, true); },
                ::testing::ThrowsMessage<orvogen::sdf::gen::NoSDFVisitor>(
                    ::testing::StrEq("Generator is not an SDFVisitor!")));
    EXPECT_NE(dynamic_cast<const orvogen::model::Interfaceable*>(model.get()), nullptr);
}

// Periods that follow one another hold the program's values for their
// firings; another thread's reads and writes get in between two firings and
// see the values grow in order.
TEST_F(StepGeneratorTest, AnotherThreadReadsAndWritesWhilePeriodsRunBackToBack) {
    const auto source = add(counter, "count");
    const auto follow = add(pass, "follow");
    connect(source, follow, "x");
    startSession();
    run(1);
    std::atomic<bool> done{false};
    std::thread worker([&] {
        run(2000);
        done = true;
    });
    int seen = 0;
    while (!done) {
        const int now = of(follow)->readOutput("y").toInt32();
        EXPECT_GE(now, seen);
        seen = now;
        of(follow)->writeInput("x", Variant(-1));
    }
    worker.join();
    EXPECT_EQ(output(follow), 2000);
}

TEST_F(StepGeneratorTest, CombinationalBlocksRestUntilAnInputOrValueChanges) {
    const auto first = add(pass, "first");
    const auto second = add(pass, "second");
    connect(first, second, "x");
    startSession();
    run(3);
    collect();
    // Only the first, forced firing of each.
    EXPECT_EQ(steps("ZEB GmbH Test Pass"), 2u);

    // A value written from outside forces the block and pushes its output,
    // which wakes its consumer.
    EXPECT_TRUE(session->write(*first->getInConnector("x"), Variant(5)));
    run(1);
    collect();
    EXPECT_EQ(steps("ZEB GmbH Test Pass"), 4u);
    EXPECT_EQ(output(second), 5);
}

// One output feeding two consumers whose edges carry two initial tokens
// each: both pass the port by for their own first two firings.
TEST_F(StepGeneratorTest, EachConsumerCountsItsOwnDelay) {
    const auto source = add(counter, "count");
    const auto left = add(total, "left");
    const auto right = add(total, "right");
    connect(source, left, "x", 2);
    connect(source, right, "x", 2);
    startSession();
    run(4);
    // Both take only the tokens of periods 2 and 3.
    EXPECT_EQ(output(left), 2 + 3);
    EXPECT_EQ(output(right), 2 + 3);
}

// Delay edges removed and added while the program runs: every other edge
// keeps its own count of initial tokens, and a new one starts with its own.
TEST_F(StepGeneratorTest, DelayEdgesEditedWhileRunningLeaveTheOthersTheirOwnCount) {
    const auto source = add(counter, "count");
    const auto left = add(total, "left");
    const auto right = add(total, "right");
    const auto third = add(total, "third");
    const auto toLeft = connect(source, left, "x", 1);
    connect(source, right, "x", 3);
    startSession();
    run(1);
    graph->removeEdge(toLeft);
    connect(source, third, "x", 1);
    run(4);
    // Right takes the tokens of periods 3 and 4, third those of 2 to 4.
    EXPECT_EQ(output(right), 3 + 4);
    EXPECT_EQ(output(third), 2 + 3 + 4);
}

TEST_F(StepGeneratorTest, UnconnectedInputKeepsItsValue) {
    const auto adder = add(sum, "sum");
    adder->getInConnector("a")->write(Variant(4));
    startSession();
    run(2);
    EXPECT_EQ(output(adder), 4);
}

TEST_F(StepGeneratorTest, BlockFaultEndsThePeriodAndEveryBlockStillStops) {
    const auto source = add(counter, "count");
    const auto failing = add(fail, "fail");
    const auto after = add(total, "after");
    connect(source, after, "x");
    startSession();
    run(1);
    EXPECT_TRUE(session->write(*failing->getInConnector("fail"), Variant(true)));
    try {
        run(1);
        FAIL() << "no fault";
    } catch (const plugin::simulation::PluginException& fault) {
        EXPECT_STREQ(fault.what(), "Test block failed!");
    }
    takeEvents();
    stop();
    collect();
    EXPECT_EQ(count("ZEB GmbH Test Counter stop"), 1u);
    EXPECT_EQ(count("ZEB GmbH Test Fail stop"), 1u);
    EXPECT_EQ(count("ZEB GmbH Test Total stop"), 1u);
}

// An edit that leaves the running program without a schedule ends it at the
// next period, which fires nothing, and the refusal names the program and why.
TEST_F(StepGeneratorTest, AProgramEditedOutOfItsScheduleRefusesItsNextPeriod) {
    const auto first = add(pass, "first");
    const auto second = add(pass, "second");
    connect(first, second, "x");
    startSession();
    run(1);
    // A cycle without an initial token.
    connect(second, first, "x");
    const std::string reason = model->getUnschedulableReason();
    ASSERT_FALSE(reason.empty());
    takeEvents();
    try {
        run(1);
        FAIL() << "the period ran";
    } catch (const util::Exception& refusal) {
        EXPECT_EQ(refusal.what(),
                  "Subprogram \"" + model->getName().toStdString() + "\" cannot be scheduled: " + reason);
    }
    collect();
    EXPECT_EQ(steps("ZEB GmbH Test Pass"), 0u);
}

TEST_F(StepGeneratorTest, GlobalVariableWriterAppendsToTheVariable) {
    project->addGlobalVariable("level", int16);
    const auto variable = VariableSession::create(project->globalVariableByName("level").get());
    owner->globals["level"] = variable;
    const auto source = add(counter, "count");
    const auto writer =
        graph->addVertex(writerType->getId(), "level", &device, variantOf(writerType, "writer")->getId());
    graph->addEdge(source, writer, source->getOutConnector("y"), writer->getInConnector("new_value"));
    startSession();
    run(3);
    EXPECT_EQ(variable->read().toInt32(), 2);
}

TEST_F(StepGeneratorTest, GlobalVariableReaderFeedsItsOutput) {
    project->addGlobalVariable("level", int16);
    const auto variable = VariableSession::create(project->globalVariableByName("level").get());
    owner->globals["level"] = variable;
    const auto reader =
        graph->addVertex(readerType->getId(), "level", &device, variantOf(readerType, "reader")->getId());
    const auto follow = add(pass, "follow");
    graph->addEdge(reader, follow, reader->getOutConnector("value"), follow->getInConnector("x"));
    startSession();
    variable->write(Variant(42));
    run(1);
    EXPECT_EQ(output(follow), 42);
}

} // namespace
