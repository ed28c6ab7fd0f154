#include "ProgramSessionTestSupport.h"
#include "orvogen/sdf/sim/session/DebuggingSession.h"

#include <functional>

namespace {

using namespace program_testing;
using sdf_testing::CapturedLog;

// Plain actor sessions, as a debugging run makes them, over the gain block
// "g" of ActorFixture.
class ActorSessionTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        gain = add(gainType, "g");
        session = orvogen::sdf::sim::session::DebuggingSession::create(model, owner.get());
        owner->program = session.get();
    }

    ActorExecutionSession& callback() { return *of(gain); }

    std::shared_ptr<Actor> gain;
};

struct MissingName {
    const char* operation;
    std::function<void(ActorExecutionSession&)> call;
    const char* warning;
};

class ActorSessionWarningTest : public ActorSessionTest, public ::testing::WithParamInterface<MissingName> {};

TEST_P(ActorSessionWarningTest, NameTheActorLacksIsWarnedAndIgnored) {
    CapturedLog log;
    GetParam().call(callback());
    EXPECT_EQ(log.complaints(), std::vector<std::string>{GetParam().warning});
}

const Variant one(1);

// Reads must answer empty and setters false; the lambdas check it.
INSTANTIATE_TEST_SUITE_P(
    EveryOperation, ActorSessionWarningTest,
    ::testing::Values(
        MissingName{"readInput", [](auto& s) { EXPECT_TRUE(s.readInput("x").isEmpty()); },
                    "Warning: Attempt to read from nonexistent input connector \"x\" of actor \"g\"!"},
        MissingName{"writeInput", [](auto& s) { s.writeInput("x", one); },
                    "Warning: Attempt to write to nonexistent input connector \"x\" of actor \"g\"!"},
        MissingName{"getInputProperty",
                    [](auto& s) { EXPECT_TRUE(s.getInputProperty("x", "debug").isEmpty()); },
                    "Warning: Attempt to retrieve property \"debug\" of nonexistent input connector \"x\" of "
                    "actor \"g\"!"},
        MissingName{
            "setInputProperty", [](auto& s) { EXPECT_FALSE(s.setInputProperty("x", "debug", one)); },
            "Warning: Attempt to set property \"debug\" of nonexistent input connector \"x\" of actor "
            "\"g\"!"},
        MissingName{"readOutput", [](auto& s) { EXPECT_TRUE(s.readOutput("a").isEmpty()); },
                    "Warning: Attempt to read from nonexistent output connector \"a\" of actor \"g\"!"},
        MissingName{"writeOutput", [](auto& s) { s.writeOutput("a", one); },
                    "Warning: Attempt to write to nonexistent output connector \"a\" of actor \"g\"!"},
        MissingName{
            "getOutputProperty", [](auto& s) { EXPECT_TRUE(s.getOutputProperty("a", "v").isEmpty()); },
            "Warning: Attempt to retrieve property \"v\" of nonexistent output connector \"a\" of actor "
            "\"g\"!"},
        MissingName{"setOutputProperty", [](auto& s) { EXPECT_FALSE(s.setOutputProperty("a", "v", one)); },
                    "Warning: Attempt to set property \"v\" of nonexistent output connector \"a\" of actor "
                    "\"g\"!"},
        MissingName{"readStateVariable", [](auto& s) { EXPECT_TRUE(s.readStateVariable("y").isEmpty()); },
                    "Warning: Attempt to read from nonexistent state variable \"y\" of actor \"g\"!"},
        MissingName{"writeStateVariable", [](auto& s) { s.writeStateVariable("y", one); },
                    "Warning: Attempt to write to nonexistent state variable \"y\" of actor \"g\"!"},
        MissingName{
            "getStateVariableProperty",
            [](auto& s) { EXPECT_TRUE(s.getStateVariableProperty("y", "v").isEmpty()); },
            "Warning: Attempt to retrieve property \"v\" of nonexistent state variable \"y\" of actor "
            "\"g\"!"},
        MissingName{
            "setStateVariableProperty",
            [](auto& s) { EXPECT_FALSE(s.setStateVariableProperty("y", "v", one)); },
            "Warning: Attempt to set property \"v\" of nonexistent state variable \"y\" of actor \"g\"!"},
        // Even a name the actor has as another kind of variable.
        MissingName{"readConfigVariable", [](auto& s) { EXPECT_TRUE(s.readConfigVariable("a").isEmpty()); },
                    "Warning: Attempt to read from nonexistent configuration variable \"a\" of actor \"g\" "
                    "(actors do not have configuration variables)!"},
        MissingName{"writeConfigVariable", [](auto& s) { s.writeConfigVariable("a", one); },
                    "Warning: Attempt to write to nonexistent configuration variable \"a\" of actor \"g\" "
                    "(actors do not have configuration variables)!"},
        MissingName{
            "getConfigVariableProperty",
            [](auto& s) { EXPECT_TRUE(s.getConfigVariableProperty("a", "v").isEmpty()); },
            "Warning: Attempt to retrieve property \"v\" of nonexistent configuration variable \"a\" of "
            "actor \"g\" (actors do not have configuration variables)!"},
        MissingName{"setConfigVariableProperty",
                    [](auto& s) { EXPECT_FALSE(s.setConfigVariableProperty("a", "v", one)); },
                    "Warning: Attempt to set property \"v\" of nonexistent configuration variable \"a\" of "
                    "actor \"g\" (actors do not have configuration variables)!"}),
    [](const auto& info) { return std::string(info.param.operation); });

TEST_F(ActorSessionTest, RunValuesLeaveTheModelAlone) {
    gain->getInConnector("a")->write(Variant(3));
    session = orvogen::sdf::sim::session::DebuggingSession::create(model, owner.get());
    owner->program = session.get();
    EXPECT_EQ(callback().readInput("a").toInt32(), 3);
    callback().writeInput("a", Variant(7));
    callback().writeStateVariable("count", Variant(2));
    EXPECT_EQ(callback().readInput("a").toInt32(), 7);
    EXPECT_EQ(gain->getInConnector("a")->read().toInt32(), 3);

    // reset takes the model's values again and forces the actor.
    EXPECT_TRUE(stepNeeded(gain));
    callback().reset();
    EXPECT_EQ(callback().readInput("a").toInt32(), 3);
    EXPECT_TRUE(stepNeeded(gain));
}

TEST_F(ActorSessionTest, FreshSessionFiresOnceThenOnlyOnNewTokensOrFlag) {
    const auto feed = add(gainType, "feed");
    graph->addEdge(feed, gain, feed->getOutConnector("y"), gain->getInConnector("a"));
    session = orvogen::sdf::sim::session::DebuggingSession::create(model, owner.get());
    owner->program = session.get();
    const auto& mapping = *session->getPortMappingSession();
    const unsigned edge = gain->getInConnector("a")->getConnectedEdgesBegin()->value();
    const auto port = session->getPortSession(mapping.getPort(edge));
    EXPECT_TRUE(stepNeeded(gain));
    // The first firing takes the port's token.
    callback().writeInput("a", Variant(port->front()));
    EXPECT_FALSE(stepNeeded(gain));

    // A token the actor has not taken yet.
    port->pop();
    port->push(Variant(9));
    EXPECT_TRUE(stepNeeded(gain));
    callback().writeInput("a", Variant(port->front()));
    EXPECT_FALSE(stepNeeded(gain));
    // An equal value, but a new one, counts as changed.
    callback().writeInput("a", Variant(9));
    EXPECT_TRUE(ActorExecutionSession::inputsChanged(*session->getFiring(*gain)));

    callback().setValueChangedAsync();
    EXPECT_TRUE(stepNeeded(gain));
}

// A lookup tries the variable that the name's address found last; a buffer
// that holds another name at that address must find that name's variable,
// or none.
TEST_F(ActorSessionTest, ANameAtAnAddressThatHeldAnotherFindsItsOwnVariable) {
    const auto adder = add(sum, "s");
    session = orvogen::sdf::sim::session::DebuggingSession::create(model, owner.get());
    owner->program = session.get();
    ActorExecutionSession& callback = *of(adder);
    callback.writeInput("a", Variant(1));
    callback.writeInput("b", Variant(2));
    char name[] = "a";
    EXPECT_EQ(callback.readInput(name).toInt32(), 1);
    name[0] = 'b';
    EXPECT_EQ(callback.readInput(name).toInt32(), 2);
    name[0] = 'y';
    CapturedLog log;
    EXPECT_TRUE(callback.readInput(name).isEmpty());
    EXPECT_EQ(log.complaints(),
              std::vector<std::string>{
                  "Warning: Attempt to read from nonexistent input connector \"y\" of actor \"s\"!"});
}

TEST_F(ActorSessionTest, BasePathIsTheTypesDescriptionDirectoryEveryTime) {
    const char* first = callback().basePath();
    EXPECT_EQ(std::string(first), gainType->getTypeInfo()->getPluginInfo()
                                      ? gainType->getTypeInfo()->getPluginInfo()->getPath().string()
                                      : std::string());
    EXPECT_EQ(callback().basePath(), first);
}

} // namespace
