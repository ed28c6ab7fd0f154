/*
 * Tests an actor as the callback of its block outside a run: what each call returns, what it logs,
 * and how writes respect the lock of a subprogram. The table slotCases drives one parametrized
 * test, which makes a fresh actor for each row and compares the result and the log with that row.
 * The tests after it cover what does not fit a row: the state of the connector itself, the paths
 * and the device around the block, and writes from a second thread. Actors are built with the
 * helpers make and variantOf.
 */
#include "ActorTestSupport.h"
#include "orvogen/sdf/ActorTypeInfo.h"

#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace actor_testing;
using orvogen::sdf::Actor;

// Has to stay above slotCases: objects at this level are initialised in the order of their
// definition, and some rows of the table read this string.
const std::string noConfiguration = " (actors do not have configuration variables)!";

// One row of the table. The title becomes part of the test's name, so it must be unique and hold
// only letters, digits or underscores. The lines are the whole log expected, so an empty list
// means that the call must not warn.
struct SlotCase {
    const char* title;
    std::function<Variant(Actor&)> call;
    Variant result;
    std::vector<std::string> lines;
};

// The empty value: what a failed read must return, and what the rows hand back when a call has no
// result of its own.
Variant none() {
    return Variant();
}

// Block "g" with input "a" = 5, state variable "count" = 3 and output "y".
const std::vector<SlotCase> slotCases{
    {"ReadInput", [](Actor& g) { return g.readInput("a"); }, Variant::fromInt16(5), {}},
    {"ReadMissingInput",
     [](Actor& g) { return g.readInput("x"); },
     none(),
     {"Warning: Attempt to read from nonexistent input connector \"x\" of actor \"g\"!"}},
    {"WriteInput",
     [](Actor& g) {
         // The write is proved by reading back: the input starts at 5, gets 9, and the row expects
         // 9.
         g.writeInput("a", Variant::fromInt16(9));
         return g.readInput("a");
     },
     Variant::fromInt16(9),
     {}},
    {"WriteMissingInput",
     [](Actor& g) {
         // "y" does exist, but as an output. Inputs are looked up among inputs only, so the name
         // counts as missing here.
         g.writeInput("y", Variant::fromInt16(9));
         return none();
     },
     none(),
     {"Warning: Attempt to write to nonexistent input connector \"y\" of actor \"g\"!"}},
    {"GetInputProperty",
     [](Actor& g) { return g.getInputProperty("a", "connected-edges"); },
     Variant::fromInt(0),
     {}},
    {"GetMissingInputProperty",
     [](Actor& g) { return g.getInputProperty("x", "visible"); },
     none(),
     {"Warning: Attempt to read property visible of nonexistent input connector \"x\" of actor \"g\"!"}},
    {"SetInputProperty",
     [](Actor& g) { return Variant(g.setInputProperty("a", "debug", Variant::fromBool(false))); },
     Variant::fromBool(true),
     {}},
    {"SetMissingInputProperty",
     [](Actor& g) { return Variant(g.setInputProperty("x", "debug", Variant::fromBool(false))); },
     Variant::fromBool(false),
     {"Warning: Attempt to write property debug of nonexistent input connector \"x\" of actor \"g\"!"}},
    {"ReadOutputOfAnExistingOutput",
     [](Actor& g) { return g.readOutput("y"); },
     none(),
     {"Warning: Cannot read output connectors when in modeling mode."}},
    {"WriteOutput",
     [](Actor& g) {
         // The output exists, so the expected warning is about the mode and not about a missing
         // name.
         g.writeOutput("y", Variant::fromInt16(1));
         return none();
     },
     none(),
     {"Warning: Cannot write output connectors when in modeling mode."}},
    {"GetOutputProperty",
     [](Actor& g) { return g.getOutputProperty("y", "visible"); },
     Variant::fromBool(true),
     {}},
    {"GetMissingOutputProperty",
     [](Actor& g) { return g.getOutputProperty("a", "visible"); },
     none(),
     {"Warning: Attempt to read property visible of nonexistent output connector \"a\" of actor \"g\"!"}},
    {"SetOutputProperty",
     [](Actor& g) { return Variant(g.setOutputProperty("y", "visible", Variant::fromBool(false))); },
     Variant::fromBool(true),
     {}},
    {"SetMissingOutputProperty",
     [](Actor& g) { return Variant(g.setOutputProperty("a", "visible", Variant::fromBool(false))); },
     Variant::fromBool(false),
     {"Warning: Attempt to write property visible of nonexistent output connector \"a\" of actor \"g\"!"}},
    {"ReadStateVariable", [](Actor& g) { return g.readStateVariable("count"); }, Variant::fromInt16(3), {}},
    {"ReadMissingStateVariable",
     [](Actor& g) { return g.readStateVariable("a"); },
     none(),
     {"Warning: Attempt to read from nonexistent state variable \"a\" of actor \"g\"!"}},
    {"WriteStateVariable",
     [](Actor& g) {
         // Read back as for the input: the state variable starts at 3 and must be 4 afterwards.
         g.writeStateVariable("count", Variant::fromInt16(4));
         return g.readStateVariable("count");
     },
     Variant::fromInt16(4),
     {}},
    {"WriteMissingStateVariable",
     [](Actor& g) {
         // Nothing can be read back from a missing name, so this row rests on the warning alone.
         g.writeStateVariable("x", Variant::fromInt16(4));
         return none();
     },
     none(),
     {"Warning: Attempt to write to nonexistent state variable \"x\" of actor \"g\"!"}},
    {"GetStateVariableProperty",
     [](Actor& g) { return g.getStateVariableProperty("count", "access-mode"); },
     Variant::fromInt(2),
     {}},
    {"GetMissingStateVariableProperty",
     [](Actor& g) { return g.getStateVariableProperty("x", "debug"); },
     none(),
     {"Warning: Attempt to read property debug of nonexistent state variable \"x\" of actor \"g\"!"}},
    {"SetStateVariableProperty",
     [](Actor& g) { return Variant(g.setStateVariableProperty("count", "debug", Variant::fromBool(false))); },
     Variant::fromBool(true),
     {}},
    {"SetMissingStateVariableProperty",
     [](Actor& g) { return Variant(g.setStateVariableProperty("x", "debug", Variant::fromBool(false))); },
     Variant::fromBool(false),
     {"Warning: Attempt to write property debug of nonexistent state variable \"x\" of actor \"g\"!"}},
    // Configuration variables do not exist, whatever else bears the name.
    {"ReadConfigVariable",
     [](Actor& g) { return g.readConfigVariable("a"); },
     none(),
     {"Warning: Attempt to read from nonexistent configuration variable \"a\" of actor \"g\"" +
      noConfiguration}},
    {"WriteConfigVariable",
     [](Actor& g) {
         g.writeConfigVariable("count", Variant::fromInt16(1));
         return none();
     },
     none(),
     {"Warning: Attempt to write to nonexistent configuration variable \"count\" of actor \"g\"" +
      noConfiguration}},
    {"GetConfigVariableProperty",
     [](Actor& g) { return g.getConfigVariableProperty("a", "debug"); },
     none(),
     {"Warning: Attempt to read property debug of nonexistent configuration variable \"a\" of actor \"g\"" +
      noConfiguration}},
    {"SetConfigVariableProperty",
     [](Actor& g) { return Variant(g.setConfigVariableProperty("a", "debug", Variant::fromBool(true))); },
     Variant::fromBool(false),
     {"Warning: Attempt to write property debug of nonexistent configuration variable \"a\" of actor \"g\"" +
      noConfiguration}},
    {"Transactions",
     [](Actor& g) {
         // These calls only have to run without a warning; the empty result comes from the lambda
         // and not from the actor.
         g.beginTransaction("edit");
         g.endTransaction();
         g.setValueChangedAsync();
         return none();
     },
     none(),
     {}},
};

class ActorSlotTest : public ActorFixture, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(ActorSlotTest, AnswersAndWarnsAsAModellingTimeCallback) {
    // The start values are given as text, while the rows expect 16-bit integers, so the conversion
    // is tested along with the read.
    const auto actor = make(variantOf(gainType, "gain", {{"a", "5"}}, {{"count", "3"}}), "g");
    // Starts after the actor is made, so that only what the call itself logs is compared.
    const sdf_testing::CapturedLog log;

    const Variant result = GetParam().call(*actor);

    // Type and text are both compared, because numbers of different width can print alike: a
    // 16-bit 5 and a wider 5 differ only in type.
    EXPECT_EQ(result.type(), GetParam().result.type());
    EXPECT_EQ(result.toString(), GetParam().result.toString());
    // The whole list must match, so a surplus warning fails the test just as a missing one does.
    EXPECT_EQ(log.lines(), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Slots, ActorSlotTest, ::testing::ValuesIn(slotCases),
                         [](const auto& info) { return std::string(info.param.title); });

class ActorCallbackTest : public ActorFixture {};

TEST_F(ActorCallbackTest, APropertyWrittenThroughTheCallbackReachesTheConnector) {
    const auto actor = make(variantOf(gainType, "gain"), "g");
    // Stops the test when the write is refused, since the checks below would then say nothing
    // about where the property went.
    ASSERT_TRUE(actor->setOutputProperty("y", "visible", Variant::fromBool(false)));
    // Looks at the connector's own info first, so that a callback which merely remembered the
    // value for itself would not pass.
    EXPECT_FALSE(actor->getOutConnector("y")->getInfo()->isVisible());
    EXPECT_FALSE(actor->getOutputProperty("y", "visible").toBool());
}

TEST_F(ActorCallbackTest, NamesThePlacesAroundTheBlock) {
    // The path is set on the block type, not on the actor; basePath has to fetch it from there.
    gainType->getTypeInfo()->setPluginInfo(util::PluginInfo::create("/units/gain.unit", nullptr, "unit", {}));
    const auto variant = variantOf(gainType, "PWM Gain");
    const auto actor = make(variant, "g");

    const char* first = actor->basePath();
    EXPECT_STREQ(first, "/units/gain.unit");
    // basePath returns a bare character pointer, so the text must outlast the call; asking again
    // must give the same path.
    EXPECT_STREQ(actor->basePath(), "/units/gain.unit");
    EXPECT_STREQ(actor->getVariantName(), "PWM Gain");
    // Compares addresses: the actor must hand out the device's own callback object.
    EXPECT_EQ(actor->getDeviceCallback(), &device.callback);

    actor->setGuiVisible(true);
    EXPECT_TRUE(actor->isGuiVisible());
}

// A write from a dialog must wait for the simulation's step, which holds the
// subprogram's shared lock, and the lock is freed on every path.
TEST_F(ActorCallbackTest, WritesWaitForTheSubprogramsLock) {
    const auto actor = make(variantOf(gainType, "gain"), "g");
    orvogen::model::Program subprogram;
    // This ties the actor to the subprogram; without a parent the writes would have no lock to
    // wait for.
    actor->addParentProgram(&subprogram);
    const Variant written = Variant::fromInt16(8);
    // Atomic because the second thread sets it while this one reads it.
    std::atomic<bool> done = false;

    // Kept on the heap so that the lock can be given up in the middle of the test with reset,
    // rather than at the end of the scope.
    auto step = std::make_unique<orvogen::model::Program::ScopedLock>();
    subprogram.getSharedLock(*step, 1);
    std::thread dialog([&] {
        actor->writeInput("a", written);
        // Takes the path on which no connector is found; the lock must be freed there as well.
        actor->writeInput("missing", written);
        done = true;
    });
    // Gives the second thread time to reach its first write, which must still be waiting when the
    // two checks run.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(done);
    // Ids are compared rather than numbers, to tell whether the input holds the very value that
    // was written.
    EXPECT_NE(actor->readInput("a").id(), written.id());
    // Must come before the join: the second thread waits for this lock, so joining first would
    // never return.
    step.reset();
    dialog.join();

    EXPECT_EQ(actor->readInput("a").id(), written.id());
    orvogen::model::Program::ScopedLock again;
    // An exclusive lock is granted only when no shared lock is left, so getting past this line
    // shows that both writes gave theirs back.
    subprogram.getExclusiveLock(again);
    // The subprogram is declared after the actor and so destroyed before it; the actor must let go
    // of it first.
    actor->removeParentProgram(&subprogram);
}

} // namespace
