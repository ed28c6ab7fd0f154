/*
 * Exercises the graph of blocks and edges: which edges it accepts, how the blocks' type templates
 * follow a new edge, which names it lets actors share, and what it announces. Tests add actors
 * through the fixture, join their connectors and look at the graph, the connectors, the device and
 * the recorded announcements. A recurring rule is that a refused change leaves no trace, so many
 * tests clear the recorder, provoke an exception and compare the state with the one before. Edges
 * are addressed by identifiers that outlast them, while actors are found by a name table that must
 * follow renames and removals.
 */
#include "GraphTestSupport.h"
#include "orvogen/sdf/SDFSchedulerExceptions.h"
#include "orvogen/sdf/gen/SDFVisitor.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace graph_testing;
using orvogen::sdf::ActorVariantAttributes;
using EdgeId = SDFGraph::EdgeId;

// An own name for the shared fixture, from which the parameterized fixtures below derive as well.
class SDFGraphTest : public GraphFixture {};

// Copies the identifiers in the order the connector holds them, so that a whole list can be
// compared at once.
std::vector<EdgeId> edgeIds(const std::shared_ptr<orvogen::sdf::Connector>& connector) {
    return {connector->getConnectedEdgesBegin(), connector->getConnectedEdgesEnd()};
}

TEST_F(SDFGraphTest, TheShortFormJoinsWithRateOneAndNoDelayUnderANewIdentifier) {
    const auto g1 = add(gainType, "g1");
    const auto g2 = add(gainType, "g2");
    // Adding the two actors was announced too; clearing leaves only what the edge causes.
    heard.calls.clear();

    const EdgeId id = graph->addEdge(g1, g2, g1->getOutConnector("y"), g2->getInConnector("a"));

    const SDFGraph::Edge edge = graph->getEdge(id);
    EXPECT_EQ(graph->getProduction(edge), 1u);
    EXPECT_EQ(graph->getConsumption(edge), 1u);
    EXPECT_EQ(graph->getDelay(edge), 0u);
    EXPECT_EQ(graph->getEdgeId(edge), id);
    EXPECT_EQ(graph->getEdgeOutConnector(edge), g1->getOutConnector("y"));
    EXPECT_EQ(graph->getEdgeInConnector(edge), g2->getInConnector("a"));
    // The edge is entered at both of its connectors as well as in the graph, and the two sides
    // must agree on its identifier.
    EXPECT_EQ(edgeIds(g1->getOutConnector("y")), std::vector<EdgeId>{id});
    EXPECT_EQ(edgeIds(g2->getInConnector("a")), std::vector<EdgeId>{id});
    ASSERT_EQ(heard.roles(), std::vector<DataRole>{DataRole::GraphElementAdded});
    const auto info = heard.calls[0].value.get<SDFGraph::EdgeInfo>();
    EXPECT_EQ(info.outConnector, g1->getOutConnector("y"));
    EXPECT_EQ(info.inConnector, g2->getInConnector("a"));
    EXPECT_EQ(info.id, id);
    EXPECT_EQ(heard.calls[0].sender, static_cast<ObservableBase*>(graph.get()));
}

TEST_F(SDFGraphTest, ARemovedEdgeIsGoneAndMayComeBackUnderItsIdentifier) {
    const auto g1 = add(gainType, "g1");
    const auto g2 = add(gainType, "g2");
    // The rates 2 and 3 and the delay 4 differ from the defaults, so that the end of the test can
    // tell whether they come back with the identifier.
    const EdgeId id = graph->addEdge(g1, g2, g1->getOutConnector("y"), g2->getInConnector("a"), 2, 3, 4);
    heard.calls.clear();

    graph->removeEdge(id);

    EXPECT_EQ(heard.roles(), std::vector<DataRole>{DataRole::GraphElementRemoved});
    EXPECT_EQ(heard.calls[0].value.get<SDFGraph::EdgeInfo>().id, id);
    EXPECT_TRUE(edgeIds(g2->getInConnector("a")).empty());
    try {
        graph->getEdge(id);
        FAIL() << "a removed edge was found";
    } catch (const orvogen::EdgeNotRegistered& missing) {
        EXPECT_STREQ(missing.what(), "The edge you are trying to access has never been registered!");
    }
    // A second removal is refused like any other access to an unknown edge; it is not silently
    // ignored.
    EXPECT_THROW(graph->removeEdge(id), orvogen::EdgeNotRegistered);

    // The identifier is free again and may be given for a new edge. Only the identifier returns:
    // this form sets the default rates, so the production is 1 and not the former 2.
    graph->addEdge(g1, g2, g1->getOutConnector("y"), g2->getInConnector("a"), id);
    EXPECT_EQ(graph->getEdgeId(graph->getEdge(id)), id);
    EXPECT_EQ(graph->getProduction(graph->getEdge(id)), 1u);
}

// Exactly one of the two rates is 0 in each case. The message is the one expected when an edge
// with these rates is added.
struct ZeroRateCase {
    const char* title;
    unsigned production;
    unsigned consumption;
    const char* message;
};

class ZeroRateTest : public SDFGraphTest, public ::testing::WithParamInterface<ZeroRateCase> {};

// Balancing the rates would divide by zero; the edge is refused before
// anything changes.
TEST_P(ZeroRateTest, AnEdgeWithARateOfZeroIsRefused) {
    const auto g1 = add(gainType, "g1");
    const auto g2 = add(gainType, "g2");
    // Cleared after adding the actors, so that an empty list at the end proves that the refused
    // edge was not announced.
    heard.calls.clear();
    try {
        graph->addEdge(g1, g2, g1->getOutConnector("y"), g2->getInConnector("a"), GetParam().production,
                       GetParam().consumption, 0);
        FAIL() << "the edge was inserted";
    } catch (const orvogen::SDFZeroRate& refusal) {
        EXPECT_STREQ(refusal.what(), GetParam().message);
    }
    EXPECT_EQ(edgeCount(), 0u);
    EXPECT_TRUE(edgeIds(g2->getInConnector("a")).empty());
    EXPECT_TRUE(heard.calls.empty());
}

TEST_P(ZeroRateTest, SettingARateOfZeroIsRefusedAndKeepsTheRate) {
    const auto g1 = add(gainType, "g1");
    const auto g2 = add(gainType, "g2");
    // Starts from valid rates that differ from each other, so that a setter that changed the wrong
    // side would show.
    const EdgeId id = graph->addEdge(g1, g2, g1->getOutConnector("y"), g2->getInConnector("a"), 2, 3, 0);
    const SDFGraph::Edge edge = graph->getEdge(id);
    // The case's zero rate decides which setter is tried. Both rates are checked afterwards, since
    // a refused value must not touch either.
    if (GetParam().production == 0)
        EXPECT_THROW(graph->setProduction(edge, 0), orvogen::SDFZeroRate);
    else
        EXPECT_THROW(graph->setConsumption(edge, 0), orvogen::SDFZeroRate);
    EXPECT_EQ(graph->getProduction(edge), 2u);
    EXPECT_EQ(graph->getConsumption(edge), 3u);
    // After a refusal the same edge still takes valid rates.
    graph->setProduction(edge, 5);
    graph->setConsumption(edge, 7);
    EXPECT_EQ(graph->getProduction(edge), 5u);
    EXPECT_EQ(graph->getConsumption(edge), 7u);
}

// The messages name the actors "g1" and "g2", so the tests must add them under these names. The
// title becomes part of the test's name and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rates, ZeroRateTest,
    ::testing::Values(
        ZeroRateCase{"Production", 0, 1,
                     "The graph is inconsistent: the edge from \"g1\" to \"g2\" in subprogram \"Main\" has a "
                     "production of 0."},
        ZeroRateCase{"Consumption", 1, 0,
                     "The graph is inconsistent: the edge from \"g1\" to \"g2\" in subprogram \"Main\" has a "
                     "consumption of 0."}),
    [](const auto& info) { return std::string(info.param.title); });

// Entering a live identifier again would leave its edge unreachable.
TEST_F(SDFGraphTest, TheIdentifierOfALiveEdgeIsRefused) {
    const auto g1 = add(gainType, "g1");
    const auto g2 = add(gainType, "g2");
    const EdgeId id = graph->addEdge(g1, g2, g1->getOutConnector("y"), g2->getInConnector("a"));
    try {
        // The input "b" is free and its type fits, so the identifier is the only reason left for a
        // refusal.
        graph->addEdge(g1, g2, g1->getOutConnector("y"), g2->getInConnector("b"), id);
        FAIL() << "the identifier was taken twice";
    } catch (const orvogen::SDFCouldNotInsertedEdge& refusal) {
        EXPECT_STREQ(refusal.what(), "Failed to insert edge into SDF graph.");
    }
    EXPECT_EQ(edgeCount(), 1u);
    // The identifier must still lead to the first edge, at input "a", and not to the one that was
    // refused.
    EXPECT_EQ(graph->getEdgeInConnector(graph->getEdge(id)), g2->getInConnector("a"));
    EXPECT_TRUE(edgeIds(g2->getInConnector("b")).empty());
}

TEST_F(SDFGraphTest, AnOccupiedInputIsRefusedWithoutATraceOnTheGraphOrTheTypes) {
    const auto first = add(source, "src");
    const auto g1 = add(gainType, "g1");
    const auto end = add(sink, "end");
    const EdgeId kept = graph->addEdge(first, end, first->getOutConnector("y"), end->getInConnector("x"));
    heard.calls.clear();
    // A default-constructed identifier is a new one. Making it beforehand lets the test ask for
    // the refused edge afterwards, although no identifier is returned when an exception is thrown.
    const EdgeId refused;

    // The gain's output would follow the sink's float before the input refuses.
    try {
        graph->addEdge(g1, end, g1->getOutConnector("y"), end->getInConnector("x"), refused);
        FAIL() << "an occupied input took a second edge";
    } catch (const orvogen::SDFInConnectorAlreadyConnected& refusal) {
        EXPECT_STREQ(refusal.what(), "In-connector x of actor end has already been connected.");
    }

    EXPECT_EQ(edgeCount(), 1u);
    EXPECT_THROW(graph->getEdge(refused), orvogen::EdgeNotRegistered);
    EXPECT_EQ(edgeIds(end->getInConnector("x")), std::vector<EdgeId>{kept});
    EXPECT_TRUE(edgeIds(g1->getOutConnector("y")).empty());
    // The sink needs a float, which would have changed the gain's template from int16. Both the
    // output and an input are checked because they share that template.
    EXPECT_EQ(typeOf(g1->getOutConnector("y")), "int16");
    EXPECT_EQ(typeOf(g1->getInConnector("a")), "int16");
    EXPECT_TRUE(heard.calls.empty());
}

// Choosing the variable's type for a global-variable block, then failing
// because the block is not in the graph, gives the variable its type back.
TEST_F(SDFGraphTest, ARefusedEdgeGivesAGlobalVariableItsTypeBack) {
    project->addGlobalVariable("speed", int16);
    const auto from = add(source, "src");
    // The writer is made but not added to the graph. Its type still follows the variable "speed",
    // which is int16 at this point.
    const auto writer = make(variantOf(writerType, "writer"), "speed");
    ASSERT_EQ(typeOf(writer->getInConnector("new_value")), "int16");

    // The float output asks for a float variable, but the writer is unknown to the graph. The
    // refusal must undo the change in the project's variable as well, since other blocks may use
    // it.
    EXPECT_THROW(
        graph->addEdge(from, writer, from->getOutConnector("y"), writer->getInConnector("new_value")),
        orvogen::ActorNotRegistered);

    EXPECT_EQ(typeOf(project->globalVariableByName("speed")), "int16");
    EXPECT_EQ(typeOf(writer->getInConnector("new_value")), "int16");
    EXPECT_EQ(edgeCount(), 0u);

    // With the writer in the graph the same edge succeeds, and now the variable and the input do
    // change to float. This shows that the missing actor was the only obstacle before.
    graph->addActor(writer);
    graph->addEdge(from, writer, from->getOutConnector("y"), writer->getInConnector("new_value"));
    EXPECT_EQ(typeOf(project->globalVariableByName("speed")), "float");
    EXPECT_EQ(typeOf(writer->getInConnector("new_value")), "float");
}

// The two blocks to join, under the short names that byName understands, and the types expected at
// both ends once they are joined.
struct SelectionCase {
    const char* title;
    const char* from;
    const char* to;
    const char* outType;
    const char* inType;
};

class TypeSelectionTest : public SDFGraphTest, public ::testing::WithParamInterface<SelectionCase> {
protected:
    // Any name that is not listed gives the gain, which is how "gain" itself is resolved. A
    // misspelt name in a case would therefore be tested as a gain.
    std::shared_ptr<orvogen::sdf::BasicActorType> byName(const std::string& name) const {
        if (name == "source")
            return source;
        if (name == "sink")
            return sink;
        if (name == "switch")
            return floatOrBool;
        if (name == "wide")
            return wide;
        if (name == "narrow")
            return narrow;
        return gainType;
    }

    // Gives null for an actor without outputs; an edge from null is then refused by the
    // isConnectable check instead of reading past the end.
    static std::shared_ptr<orvogen::sdf::Connector> output(const std::shared_ptr<Actor>& actor) {
        return actor->getNumOutConnectors() == 0
                   ? nullptr
                   : Actor::connectorFromIterator(actor->getOutConnectorsBegin());
    }
    // Needs an actor with at least one input, since nothing is checked before the first one is
    // read.
    static std::shared_ptr<orvogen::sdf::Connector> input(const std::shared_ptr<Actor>& actor) {
        return Actor::connectorFromIterator(actor->getInConnectorsBegin());
    }
};

TEST_P(TypeSelectionTest, TemplatesTakeTheTypeThatLetsTheValueFlow) {
    const auto from = add(byName(GetParam().from), "from");
    const auto to = add(byName(GetParam().to), "to");
    const auto out = output(from);
    const auto in = input(to);
    // The question is asked before the types are chosen: connectors whose present types differ are
    // connectable as long as their templates can meet.
    ASSERT_TRUE(graph->isConnectable(from, to, out, in));

    graph->addEdge(from, to, out, in);

    EXPECT_EQ(edgeCount(), 1u);
    EXPECT_EQ(typeOf(out), GetParam().outType);
    EXPECT_EQ(typeOf(in), GetParam().inType);
}

// A gain can be int16 or float and the switch bool or float, so float is the only type they share
// and both take it. "narrow" and "wide" share several, so no choice is forced and the edge is
// accepted with uint8 and bool left in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypeSelectionTest,
    ::testing::Values(SelectionCase{"EqualTypesChooseNothing", "gain", "gain", "int16", "int16"},
                      SelectionCase{"TheInputFollowsAFixedOutput", "source", "gain", "float", "float"},
                      SelectionCase{"TheOutputFollowsAFixedInput", "gain", "sink", "float", "float"},
                      SelectionCase{"BothTakeTheirOneCommonType", "gain", "switch", "float", "float"},
                      SelectionCase{"SeveralCommonTypesLeaveBothAsTheyAre", "narrow", "wide", "uint8",
                                    "bool"}),
    [](const auto& info) { return std::string(info.param.title); });

TEST_F(SDFGraphTest, TheTemplateOfAllVariablesOfTheActorFollows) {
    const auto from = add(source, "src");
    const auto g1 = add(gainType, "g1");
    // Only input "a" is joined, yet the other input, the output and the state variable use the
    // same template and must become float along with it.
    graph->addEdge(from, g1, from->getOutConnector("y"), g1->getInConnector("a"));
    EXPECT_EQ(typeOf(g1->getInConnector("b")), "float");
    EXPECT_EQ(typeOf(g1->getOutConnector("y")), "float");
    EXPECT_EQ(typeOf(g1->getStateVariable("memory")), "float");
}

TEST_F(SDFGraphTest, TypesThatCannotMeetAreRefusedWithBothTypesNamed) {
    const auto from = add(boolSource, "flag");
    const auto g1 = add(gainType, "g1");
    // The message contains the identifiers of the types, so the expected text is put together from
    // the same objects instead of being written out.
    const auto int16Id = int16->getId(true).toString();
    const auto boolId = boolean->getId(true).toString();
    heard.calls.clear();

    // The question and the attempt must agree: what isCompatible denies, addEdge refuses.
    EXPECT_FALSE(graph->isCompatible(from, g1, from->getOutConnector("y"), g1->getInConnector("a")));
    try {
        graph->addEdge(from, g1, from->getOutConnector("y"), g1->getInConnector("a"));
        FAIL() << "bool flowed into a template of int16 and float";
    } catch (const orvogen::SDFConnectorTypesDoNotMatch& refusal) {
        EXPECT_EQ(std::string(refusal.what()),
                  "The types of the output and input connector to be connected do not match:\n"
                  "Actor \"flag\", connector \"y\" has type \"bool\" (ID " +
                      boolId + ")\nActor \"g1\", connector \"a\" has type \"int16\" (ID " + int16Id + ")");
    }
    EXPECT_EQ(edgeCount(), 0u);
    EXPECT_TRUE(heard.calls.empty());
}

TEST_F(SDFGraphTest, AConnectorOfAnotherActorIsRefused) {
    const auto g1 = add(gainType, "g1");
    const auto end = add(sink, "end");
    // The types of the two connectors fit, but the output belongs to "g1" while "end" is given as
    // the source, so the edge would contradict itself.
    EXPECT_THROW(graph->addEdge(end, g1, g1->getOutConnector("y"), g1->getInConnector("a")),
                 orvogen::SDFConnectorTypesDoNotMatch);
    EXPECT_EQ(edgeCount(), 0u);
}

TEST_F(SDFGraphTest, CompatibilityNeedsKnownBlockTypesAndAnOutputFeedingAnInput) {
    const auto g1 = add(gainType, "g1");
    const auto g2 = add(gainType, "g2");
    EXPECT_TRUE(graph->isCompatible(g1, g2, g1->getOutConnector("y"), g2->getInConnector("a")));
    // Both connectors are inputs here, so nothing would feed the edge, even though their types are
    // equal.
    EXPECT_FALSE(graph->isCompatible(g1, g2, g1->getInConnector("a"), g2->getInConnector("b")));
    EXPECT_FALSE(graph->isCompatible(g1, nullptr, g1->getOutConnector("y"), g2->getInConnector("a")));

    graph->addEdge(g1, g2, g1->getOutConnector("y"), g2->getInConnector("a"));
    // Compatibility concerns types and direction only and stays true after the input is taken.
    // isConnectable also needs a free input, so it now denies "a" and still allows "b".
    EXPECT_TRUE(graph->isCompatible(g1, g2, g1->getOutConnector("y"), g2->getInConnector("a")));
    EXPECT_FALSE(graph->isConnectable(g1, g2, g1->getOutConnector("y"), g2->getInConnector("a")));
    EXPECT_TRUE(graph->isConnectable(g1, g2, g1->getOutConnector("y"), g2->getInConnector("b")));

    // Without its type in the registry a block cannot be judged, and the answer becomes false
    // instead of an exception.
    orvogen::sdf::ActorTypeRegistry::singleton().removeType(gainType->getId(), gainType->getXmlId());
    EXPECT_FALSE(graph->isCompatible(g1, g2, g1->getOutConnector("y"), g2->getInConnector("b")));
    // The registry is a singleton, so the type is put back before the test ends. The check above
    // is an EXPECT and not an ASSERT, which would leave the test before this line.
    orvogen::sdf::ActorTypeRegistry::singleton().addType(gainType->getId(), gainType->getXmlId(), gainType);
}

TEST_F(SDFGraphTest, AnOutputFeedsAnyNumberOfInputsAndAnActorMayFeedItself) {
    const auto g1 = add(gainType, "g1");
    const auto y = g1->getOutConnector("y");
    // Both edges start and end at the same actor. An input takes one edge only, so the second one
    // needs input "b", while the output carries both in the order they were added.
    const EdgeId first = graph->addEdge(g1, g1, y, g1->getInConnector("a"));
    const EdgeId second = graph->addEdge(g1, g1, y, g1->getInConnector("b"));
    EXPECT_EQ(edgeCount(), 2u);
    EXPECT_EQ(edgeIds(y), (std::vector<EdgeId>{first, second}));
}

TEST_F(SDFGraphTest, RemovingAnActorRemovesItsEdgesFirst) {
    const auto g1 = add(gainType, "g1");
    const auto g2 = add(gainType, "g2");
    const auto g3 = add(gainType, "g3");
    const EdgeId in = graph->addEdge(g1, g2, g1->getOutConnector("y"), g2->getInConnector("a"));
    // The edge from g2 to itself hangs on both an input and an output of g2 but must be removed
    // and announced only once.
    const EdgeId loop = graph->addEdge(g2, g2, g2->getOutConnector("y"), g2->getInConnector("b"));
    const EdgeId out = graph->addEdge(g2, g3, g2->getOutConnector("y"), g3->getInConnector("a"));
    // Does not touch g2 and has to survive its removal.
    const EdgeId other = graph->addEdge(g1, g3, g1->getOutConnector("y"), g3->getInConnector("b"));
    Recorder onActor;
    g2->registerObserver(DataRole::GraphElementRemoved, &onActor);
    heard.calls.clear();

    graph->removeActor(g2);

    // Three edges and the actor make four announcements. The actor comes last, so observers never
    // see an edge whose actor has already gone.
    ASSERT_EQ(heard.roles(), std::vector<DataRole>(4, DataRole::GraphElementRemoved));
    std::vector<EdgeId> removed;
    for (int i = 0; i < 3; ++i)
        removed.push_back(heard.calls[i].value.get<SDFGraph::EdgeInfo>().id);
    EXPECT_EQ(removed, (std::vector<EdgeId>{in, loop, out}));
    EXPECT_EQ(heard.calls[3].value.get<std::shared_ptr<Actor>>(), g2);
    ASSERT_EQ(onActor.roles(), std::vector<DataRole>{DataRole::GraphElementRemoved});
    EXPECT_EQ(onActor.calls[0].sender, static_cast<ObservableBase*>(g2.get()));
    EXPECT_EQ(actorCount(), 2u);
    EXPECT_EQ(edgeCount(), 1u);
    EXPECT_EQ(graph->getEdgeId(graph->getEdge(other)), other);
    // The output of g1 fed g2 and g3; only the edge to g2 may disappear from it.
    EXPECT_TRUE(edgeIds(g1->getOutConnector("y")) == std::vector<EdgeId>{other});
    EXPECT_TRUE(edgeIds(g3->getInConnector("a")).empty());
    EXPECT_THROW(graph->getVertex(g2), orvogen::ActorNotRegistered);
    // The shared pointer keeps g2 alive, but to the graph it is unknown, and removing it again is
    // refused.
    EXPECT_THROW(graph->removeActor(g2), orvogen::ActorNotRegistered);
    EXPECT_FALSE(graph->getActorByName("g2"));
}

TEST_F(SDFGraphTest, AnActorEntersTheGraphAnnouncedOnItselfThenOnTheGraph) {
    Recorder onDevice;
    // The device hears of the new actor as well, from the actor itself and not from the graph.
    device.registerObserver(DataRole::GraphElementAdded, &onDevice);
    const auto g1 = add(gainType, "g1");
    ASSERT_TRUE(g1);
    // The actor receives its name before it enters, so the graph passes on ActorRenamed first.
    // Observers of GraphElementAdded thus find the actor already named.
    EXPECT_EQ(heard.roles(), (std::vector<DataRole>{DataRole::ActorRenamed, DataRole::GraphElementAdded}));
    EXPECT_EQ(heard.calls[1].value.get<std::shared_ptr<Actor>>(), g1);
    ASSERT_EQ(onDevice.roles(), std::vector<DataRole>{DataRole::GraphElementAdded});
    EXPECT_EQ(onDevice.calls[0].sender, static_cast<ObservableBase*>(g1.get()));
    EXPECT_EQ(graph->getActor(graph->getVertex(g1)), g1);
    EXPECT_EQ(g1->getModel(), model.get());
    // The variant claims the actor's resources when it enters.
    EXPECT_EQ(device.events, (std::vector<std::string>{"claim", "increment variant"}));
}

TEST_F(SDFGraphTest, LaterActorsHaveLargerIndices) {
    const auto g1 = add(gainType, "g1");
    const auto g2 = add(gainType, "g2");
    const auto& g = graph->getGraph();
    // Only the order of the indices is promised; they need not follow each other without gaps.
    EXPECT_LT(g[graph->getVertex(g1)].index, g[graph->getVertex(g2)].index);
}

TEST_F(SDFGraphTest, AnActorThatCannotBeMadeLeavesTheGraphAsItWas) {
    // This variant is created with null in place of its first two arguments, and no actor can be
    // made from it.
    const auto loose =
        orvogen::sdf::ActorVariantDescriptor::create(nullptr, nullptr, "loose", gainType->getId(), {}, {});
    // The failure is reported by a null result and not by an exception, so callers have to check
    // what addVertex returns.
    EXPECT_FALSE(graph->addVertex(gainType->getId(), "g", &device, loose->getId()));
    EXPECT_TRUE(graph->isEmpty());
    EXPECT_TRUE(heard.calls.empty());
}

TEST_F(SDFGraphTest, ATakenNameIsRefusedAndTheActorNeverEntersTheGraph) {
    const auto g1 = add(gainType, "g1");
    heard.calls.clear();
    // Entering g1 has claimed resources on the device; clearing those events lets the check below
    // show that the refused actor claimed none.
    device.events.clear();
    try {
        graph->addVertex(gainType->getId(), "g1", &device, variantOf(gainType, "variant")->getId());
        FAIL() << "two actors bear one name";
    } catch (const orvogen::NameIsNotUniqueException& refusal) {
        EXPECT_STREQ(refusal.what(), "The name g1 has already been used.");
    }
    EXPECT_EQ(actorCount(), 1u);
    EXPECT_TRUE(heard.calls.empty());
    EXPECT_TRUE(device.events.empty());
    EXPECT_EQ(graph->getActorByName("g1"), g1);

    // An actor that comes back (a redone edit) to find its name taken stays
    // out as well: no edge can be attached to it.
    graph->removeActor(g1);
    // Takes the name while g1, still held by this test, keeps bearing it outside the graph.
    const auto taker = add(gainType, "g1");
    heard.calls.clear();
    EXPECT_THROW(graph->addActor(g1), orvogen::NameIsNotUniqueException);
    EXPECT_EQ(actorCount(), 1u);
    EXPECT_TRUE(heard.calls.empty());
    EXPECT_THROW(graph->getVertex(g1), orvogen::ActorNotRegistered);
    EXPECT_THROW(graph->removeActor(g1), orvogen::ActorNotRegistered);
    // The failed removal of the outsider must not free the name, which now belongs to the other
    // actor.
    EXPECT_EQ(graph->getActorByName("g1"), taker);
}

// An actor that comes back (a redone edit) claims its resources again, and
// another block may have taken them meanwhile: two blocks on a channel of
// one unit would over-commit the device.
TEST_F(SDFGraphTest, AnActorAddedBackWhoseResourcesAreTakenIsRefusedAndChangesNothing) {
    const auto variant = variantOf(gainType, "Load Driver");
    // Each actor of this variant needs one unit of the channel, and the device has just one: the
    // first actor takes it from 1 to 0, its removal returns it and the second actor takes it
    // again.
    variant->getResourceRequirements().emplace("channel", 1);
    device.available["channel"] = 1;
    const auto first = graph->addVertex(gainType->getId(), "first", &device, variant->getId());
    ASSERT_TRUE(first);
    graph->removeActor(first);
    const auto second = graph->addVertex(gainType->getId(), "second", &device, variant->getId());
    ASSERT_TRUE(second);
    heard.calls.clear();
    device.events.clear();

    try {
        graph->addActor(first);
        FAIL() << "two blocks hold a channel of one unit";
    } catch (const orvogen::ActorResourcesUnavailable& refusal) {
        // The expected text names the block, the program, the variant and the device.
        EXPECT_STREQ(refusal.what(), "The block \"first\" cannot be added to the subprogram \"Main\": its "
                                     "variant \"Load Driver\" needs more resources than device "
                                     "instance \"Board\" has left.");
    }
    EXPECT_EQ(actorCount(), 1u);
    EXPECT_THROW(graph->getVertex(first), orvogen::ActorNotRegistered);
    EXPECT_FALSE(graph->getActorByName("first"));
    EXPECT_TRUE(heard.calls.empty());
    EXPECT_TRUE(device.events.empty());
    // Still 0 and not -1, and the use count of 1 belongs to the second actor alone: the refused
    // one has claimed nothing.
    EXPECT_EQ(device.available["channel"], 0);
    EXPECT_EQ(variant->getUseCount(), 1);

    // Once the other block has given the channel back, it may come back.
    graph->removeActor(second);
    graph->addActor(first);
    EXPECT_EQ(graph->getActorByName("first"), first);
    EXPECT_EQ(device.available["channel"], 0);
}

TEST_F(SDFGraphTest, NamesOfEveryActorExceptTheExemptOnesAreUnique) {
    const auto g1 = add(gainType, "g1");
    add(gainType, "");
    add(gainType, "");
    project->addGlobalVariable("speed", float32);
    const auto writer = add(writerType, "speed");
    add(readerType, "speed");
    const auto entry = add(inputInterface, "in");
    add(inputInterface, "in");
    const auto fixed = variantOf(gainType, "LED");
    fixed->getAttributes()->setBooleanValue(ActorVariantAttributes::ALLOWRENAME, false);
    // The variant does not allow renaming, so the requested name "ignored" is not used and the
    // actor is called "actor". It does not occupy that name, which is why an ordinary block can
    // take it next.
    const auto led = graph->addVertex(gainType->getId(), "ignored", &device, fixed->getId());
    ASSERT_EQ(led->getName(), "actor");
    const auto ordinary = add(gainType, "actor");

    // All nine actors are in the graph although several of them share a name.
    EXPECT_EQ(actorCount(), 9u);
    EXPECT_EQ(graph->getActorByName("g1"), g1);
    EXPECT_EQ(graph->getActorByName("actor"), ordinary);
    EXPECT_FALSE(graph->getActorByName(""));
    // Names that may be shared are not entered in the name table, so a search for them finds
    // nothing instead of one of several actors.
    EXPECT_FALSE(graph->getActorByName("speed"));
    EXPECT_FALSE(graph->getActorByName("in"));
    // The actor that holds a name may keep it, so asking with g1 itself gives true, while the same
    // name is taken for another ordinary block.
    EXPECT_TRUE(graph->isUniqueActorName("g1", g1));
    EXPECT_FALSE(graph->isUniqueActorName("g1", ordinary));
    EXPECT_TRUE(graph->isUniqueActorName("free", ordinary));
    // Writers and interfaces are exempt from the rule, so even a name held by an ordinary block is
    // open to them.
    EXPECT_TRUE(graph->isUniqueActorName("g1", writer));
    EXPECT_TRUE(graph->isUniqueActorName("g1", entry));

    // The fixed actor was never entered under "actor": removing it must not
    // free the name that the ordinary actor holds.
    graph->removeActor(led);
    EXPECT_EQ(graph->getActorByName("actor"), ordinary);
    EXPECT_THROW(add(gainType, "actor"), orvogen::NameIsNotUniqueException);
}

// Every flavour of the global-variable blocks and both interfaces share their
// names and are told apart as such; a type whose name only resembles theirs
// is an ordinary block.
TEST_F(SDFGraphTest, EveryGlobalVariableAndInterfaceBlockAndNoOtherSharesItsName) {
    struct Kind {
        const char* type;
        bool globalVariable;
        bool interface;
    };
    // The last four entries are near misses: an added letter, a missing ending, a different case
    // and a trailing space. Each must be treated as an ordinary block, which shows that the whole
    // name is compared.
    const Kind kinds[] = {
        {"ZEB GmbH Global Variable Reader", true, false},
        {"ZEB GmbH Global Variable Reader Float", true, false},
        {"ZEB GmbH Global Variable Reader Pose", true, false},
        {"ZEB GmbH Global Variable Reader String", true, false},
        {"ZEB GmbH Global Variable Reader FloatVector", true, false},
        {"ZEB GmbH Global Variable Writer", true, false},
        {"ZEB GmbH Global Variable Writer Float", true, false},
        {"ZEB GmbH Global Variable Writer Pose", true, false},
        {"ZEB GmbH Global Variable Writer String", true, false},
        {"ZEB GmbH Global Variable Writer FloatVector", true, false},
        {"ZEB GmbH Input Interface", false, true},
        {"ZEB GmbH Output Interface", false, true},
        {"ZEB GmbH Global Variable Reader Floats", false, false},
        {"ZEB GmbH Global Variable", false, false},
        {"ZEB GmbH Output interface", false, false},
        {"ZEB GmbH Output Interface ", false, false},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.type);
        const std::string name = kind.type;
        // The fixture's own types are used where it has them; the others are made here without any
        // connectors, since only the type's name matters for this test.
        const auto type = name == "ZEB GmbH Global Variable Reader"   ? readerType
                          : name == "ZEB GmbH Global Variable Writer" ? writerType
                          : name == "ZEB GmbH Input Interface"        ? inputInterface
                                                                      : blockType(kind.type, {}, {});
        const auto first = add(type, "shared");
        EXPECT_EQ(first->isGlobalVariable(), kind.globalVariable);
        EXPECT_EQ(first->isInterface(), kind.interface);
        if (kind.globalVariable || kind.interface) {
            EXPECT_NO_THROW(add(type, "shared"));
            EXPECT_FALSE(graph->getActorByName("shared"));
        } else {
            EXPECT_THROW(add(type, "shared"), orvogen::NameIsNotUniqueException);
            EXPECT_EQ(graph->getActorByName("shared"), first);
            // Frees "shared" for the next ordinary kind, which would be refused otherwise. The
            // blocks that share their names can stay, because they do not occupy it.
            graph->removeActor(first);
        }
    }
}

TEST_F(SDFGraphTest, ARemovedActorFreesItsName) {
    const auto g1 = add(gainType, "g1");
    graph->removeActor(g1);
    EXPECT_FALSE(graph->getActorByName("g1"));
    EXPECT_TRUE(add(gainType, "g1"));
}

// Enough actors that the name table grows several times over, renamed and
// removed in between, so that entries move within it: every name is found
// for its actor, and every name given up is free.
TEST_F(SDFGraphTest, EveryNameIsFoundThroughManyRenamesAndRemovals) {
    const int count = 300;
    std::vector<std::shared_ptr<Actor>> actors;
    // A plain map kept alongside the graph: it says which actor each name should lead to, and
    // every change below is made in both.
    std::map<std::string, std::shared_ptr<Actor>> expected;
    for (int number = 0; number < count; ++number) {
        const std::string name = "g" + std::to_string(number);
        actors.push_back(add(gainType, name.c_str()));
        expected[name] = actors.back();
    }
    std::vector<std::string> givenUp;
    // The previous name has to be read before setName replaces it. It goes to the list of names
    // given up, even if another actor takes it later.
    const auto rename = [&](int number, const std::string& name) {
        const std::string previous = actors[number]->getName().toStdString();
        actors[number]->setName(util::XmlString(name));
        expected.erase(previous);
        expected[name] = actors[number];
        givenUp.push_back(previous);
    };
    // Renames 0, 3, 6 and so on, a hundred in all, which leaves "g0", "g3" and their like free.
    for (int number = 0; number < count; number += 3)
        rename(number, "renamed block " + std::to_string(number));
    // A name given up by a rename may be taken by another; one held is refused.
    rename(1, "g0");
    // Actor 3 holds this name since the loop above. After the refusal actor 2 must still be called
    // "g2".
    EXPECT_THROW(actors[2]->setName(util::XmlString("renamed block 3")), orvogen::NameIsNotUniqueException);
    EXPECT_EQ(actors[2]->getName(), "g2");
    // Removes 0, 7, 14 and so on. The name is asked from the actor because multiples of 21 have
    // been renamed before, and number 0 is now "renamed block 0".
    for (int number = 0; number < count; number += 7) {
        const std::string name = actors[number]->getName().toStdString();
        graph->removeActor(actors[number]);
        expected.erase(name);
        givenUp.push_back(name);
    }

    for (const auto& [name, actor] : expected)
        EXPECT_EQ(graph->getActorByName(util::XmlString(name)), actor) << name;
    for (const std::string& name : givenUp) {
        // Some names were given up and taken again, such as "g0", which actor 1 now bears; the
        // loop above has checked those.
        if (!expected.contains(name)) {
            EXPECT_FALSE(graph->getActorByName(util::XmlString(name))) << name;
        }
    }
    // "g3" was given up by a rename and "renamed block 0" by a removal, so both can be taken.
    // Actor 6 was renamed but not removed, as 6 is no multiple of 7, and still holds its name.
    EXPECT_TRUE(add(gainType, "g3"));
    EXPECT_TRUE(add(gainType, "renamed block 0"));
    EXPECT_THROW(add(gainType, "renamed block 6"), orvogen::NameIsNotUniqueException);
}

// Enough edges that their table grows several times over, every third
// removed and every sixth added back under its identifier, so that entries
// move within it and places are taken again: every live edge is found by its
// identifier, and a removed one is not.
TEST_F(SDFGraphTest, EveryEdgeIsFoundThroughManyRemovalsAndReturns) {
    const int count = 200;
    std::vector<std::shared_ptr<Actor>> actors;
    // One actor more than there are edges, since edge n leads from actor n to actor n + 1.
    for (int number = 0; number <= count; ++number)
        actors.push_back(add(gainType, ("g" + std::to_string(number)).c_str()));
    const auto join = [&](int number, const EdgeId& id) {
        graph->addEdge(actors[number], actors[number + 1], actors[number]->getOutConnector("y"),
                       actors[number + 1]->getInConnector("a"), id);
    };
    // Each element is default-constructed and thereby a distinct new identifier, known here before
    // its edge is added.
    std::vector<EdgeId> ids(count);
    for (int number = 0; number < count; ++number)
        join(number, ids[number]);
    for (int number = 0; number < count; number += 3)
        graph->removeEdge(ids[number]);
    // Every second one of the removed edges returns. Its input became free with the removal, so
    // the same connectors can be joined again.
    for (int number = 0; number < count; number += 6)
        join(number, ids[number]);

    std::size_t live = 0;
    for (int number = 0; number < count; ++number) {
        SCOPED_TRACE(number);
        // Multiples of 3 that are not multiples of 6 stay removed: 67 were taken out and 34 came
        // back, so 33 are missing and 167 of the 200 are live.
        if (number % 3 == 0 && number % 6 != 0) {
            EXPECT_THROW(graph->getEdge(ids[number]), orvogen::EdgeNotRegistered);
        } else {
            EXPECT_EQ(graph->getEdgeId(graph->getEdge(ids[number])), ids[number]);
            ++live;
        }
    }
    EXPECT_EQ(edgeCount(), live);
    // Edge 3 is gone and its connectors are free, but identifier 4 belongs to a live edge, so only
    // the identifier can cause the refusal.
    EXPECT_THROW(join(3, ids[4]), orvogen::SDFCouldNotInsertedEdge);
}

TEST_F(SDFGraphTest, ADelayChangeIsAnnouncedWithTheEdgesIdentifier) {
    const auto g1 = add(gainType, "g1");
    const auto g2 = add(gainType, "g2");
    const EdgeId id = graph->addEdge(g1, g2, g1->getOutConnector("y"), g2->getInConnector("a"));
    heard.calls.clear();
    // The edge is fetched anew for each access, so the second lookup shows that the delay is kept
    // in the graph and not in the handle used to set it.
    graph->setDelay(graph->getEdge(id), 3);
    EXPECT_EQ(graph->getDelay(graph->getEdge(id)), 3u);
    ASSERT_EQ(heard.roles(), std::vector<DataRole>{DataRole::EdgeDelayChanged});
    EXPECT_EQ(heard.calls[0].value.get<EdgeId>(), id);
}

// Both a Generator, which acceptGenerator takes, and an SDFVisitor, which it insists on. Only the
// visit to a graph is recorded; the other methods are empty, so a wrong call would leave visited
// null.
class GraphVisitor : public orvoutil::gen::Generator, public orvogen::sdf::gen::SDFVisitor {
public:
    void visitActor(std::shared_ptr<Actor>) override {}
    void visitActorTypeSpecialization(std::shared_ptr<orvogen::sdf::ActorTypeSpecialization>) override {}
    void visitModel(std::shared_ptr<orvogen::sdf::Model>) override {}
    void visitSDFGraph(std::shared_ptr<SDFGraph> graph) override { visited = graph; }
    void visitSDFScheduleNode(std::shared_ptr<orvogen::sdf::SDFScheduleNode>) override {}

    std::shared_ptr<SDFGraph> visited;
};

TEST_F(SDFGraphTest, OnlyAnSDFVisitorIsLetIn) {
    GraphVisitor visitor;
    graph->acceptGenerator(visitor);
    // The visitor receives the graph as the same shared object that the fixture holds.
    EXPECT_EQ(visitor.visited, graph);
    orvoutil::gen::Generator stranger;
    EXPECT_THROW(graph->acceptGenerator(stranger), orvogen::sdf::gen::NoSDFVisitor);
}

} // namespace
