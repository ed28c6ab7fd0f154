/*
 * Checks the connectors of a real gain actor: which edges they take, what they announce and in
 * which order, and how the presentation behind getInfo() relates to properties, declaration and
 * actor. The fixture makes the actor anew for each test and attaches one recorder to input "a" and
 * one to output "y" before the test acts. Tests compare the recorded roles as whole sequences, so
 * an extra, missing or reordered notification fails them. The last test covers how ports are
 * numbered within a session.
 */
#include "ActorTestSupport.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/sdf/Port.h"

#include <gtest/gtest.h>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace actor_testing;
using orvogen::sdf::Connector;
using Edge = util::UniqueId<orvogen::SDFedge>;

class ConnectorTest : public ActorFixture {
protected:
    void SetUp() override {
        ActorFixture::SetUp();
        actor = make(variantOf(gainType, "gain"), "g");
        input = actor->getInConnector("a");
        output = actor->getOutConnector("y");
        // Registered without a role, a recorder hears notifications of different roles; tests that
        // care for one kind pass its role.
        input->registerObserver(&heardOnInput);
        output->registerObserver(&heardOnOutput);
    }

    std::shared_ptr<orvogen::sdf::Actor> actor;
    std::shared_ptr<Connector> input;
    std::shared_ptr<Connector> output;
    Recorder heardOnInput;
    Recorder heardOnOutput;
};

TEST_F(ConnectorTest, KnowsItsActorDirectionAndDeclaration) {
    EXPECT_EQ(input->getActor(), actor);
    EXPECT_EQ(input->getDirection(), orvogen::sdf::ConnectorDirectionType::Input);
    EXPECT_EQ(output->getDirection(), orvogen::sdf::ConnectorDirectionType::Output);
    EXPECT_EQ(input->getDeclaration(), gainType->getInConnectorType("a"));
    EXPECT_EQ(actor->getStateVariable("memory")->getActor(), actor);
}

TEST_F(ConnectorTest, EveryConnectionAnnouncesTheValueThenTheEdge) {
    const Edge edge;
    ASSERT_TRUE(input->connect(edge));
    input->disconnect(edge);

    // One connect and one disconnect give four calls, two each, with the value first; the edge is
    // therefore found at indices 1 and 3.
    ASSERT_EQ(heardOnInput.roles(),
              (std::vector<DataRole>{DataRole::ValueChanged, DataRole::ConnectorConnected,
                                     DataRole::ValueChanged, DataRole::ConnectorDisconnected}));
    EXPECT_EQ(heardOnInput.calls[0].value.id(), input->read().id());
    EXPECT_EQ(heardOnInput.calls[1].value.get<Edge>(), edge);
    EXPECT_EQ(heardOnInput.calls[3].value.get<Edge>(), edge);
    EXPECT_EQ(input->getNumConnectedEdges(), 0u);
}

TEST_F(ConnectorTest, AnInputTakesOneEdgeAndRefusesTheNextSilently) {
    const Edge first;
    ASSERT_TRUE(input->connect(first));
    // Drops the two calls of the accepted connect, so that anything recorded below comes from the
    // refusal.
    heardOnInput.calls.clear();

    EXPECT_FALSE(input->connect(Edge()));

    EXPECT_TRUE(heardOnInput.calls.empty());
    ASSERT_EQ(input->getNumConnectedEdges(), 1u);
    EXPECT_EQ(*input->getConnectedEdgesBegin(), first);
}

TEST_F(ConnectorTest, AnOutputCountsItsEdgesOnceEach) {
    const Edge first;
    const Edge second;
    const Edge third;
    for (const Edge& edge : {third, first, second, first})
        ASSERT_TRUE(output->connect(edge));

    // Iteration follows the order in which the ids were made, not the order of connecting, and
    // shows the repeated edge once.
    EXPECT_EQ(std::vector<Edge>(output->getConnectedEdgesBegin(), output->getConnectedEdgesEnd()),
              (std::vector<Edge>{first, second, third}));
    EXPECT_EQ(output->getProperty("connected-edges").toInt(), 3);
    // Four accepted connects at two calls each: the repeated one announces as well, though it adds
    // no edge.
    EXPECT_EQ(heardOnOutput.calls.size(), 8u);

    output->disconnect(second);
    // A fresh id was never connected, so only the disconnect of second counts: 3 - 1 = 2.
    output->disconnect(Edge());
    EXPECT_EQ(output->getProperty("connected-edges").toInt(), 2);
    EXPECT_EQ((*output->getProperties())["connected-edges"].toInt(), 2);
}

TEST_F(ConnectorTest, VisibilityIsAPropertyOfItsOwnPresentation) {
    Recorder hidden;
    input->getInfo()->registerObserver(DataRole::ConnectorHiddenChanged, &hidden);

    ASSERT_TRUE(input->setProperty("visible", Variant::fromBool(false)));
    ASSERT_TRUE(input->setProperty("visible", Variant::fromBool(false)));

    // The flag changed once; the property was taken twice.
    EXPECT_EQ(hidden.roles(), std::vector<DataRole>{DataRole::ConnectorHiddenChanged});
    EXPECT_FALSE(hidden.calls[0].value.toBool());
    // ConnectorTypeInfo::setVisible announces unchanged values too, so a single
    // ConnectorHiddenChanged means that setProperty leaves the flag alone when it already has the
    // value, while each accepted set still ends in a PropertyChanged.
    EXPECT_EQ(heardOnInput.roles(),
              (std::vector<DataRole>{DataRole::ConnectorHiddenChanged, DataRole::PropertyChanged,
                                     DataRole::PropertyChanged}));
    EXPECT_FALSE(heardOnInput.calls[1].value.toBool());
    EXPECT_FALSE(input->getProperty("visible").toBool());
    EXPECT_FALSE((*input->getProperties())["visible"].toBool());
    // Hiding this input must reach neither the declaration of its type nor the sibling input.
    EXPECT_TRUE(gainType->getInConnectorType("a")->getInfo()->isVisible());
    EXPECT_TRUE(actor->getInConnector("b")->getProperty("visible").toBool());
}

// Two threads asking a fresh connector for its presentation at once get the
// same one, and only that one carries the connector's subscriptions.
TEST_F(ConnectorTest, APresentationAskedForOnTwoThreadsAtOnceIsMadeOnce) {
    // A presentation is made once per connector, so each round needs a fresh actor; repeating
    // raises the chance that the two requests really overlap.
    for (int round = 0; round < 20; ++round) {
        const auto other =
            make(variantOf(gainType, "gain"), util::XmlString("g" + std::to_string(round + 3)));
        const std::shared_ptr<Connector> connector = other->getInConnector("a");
        Recorder heard;
        connector->registerObserver(DataRole::ConnectorHiddenChanged, &heard);
        std::latch start(2);
        std::shared_ptr<orvogen::sdf::ConnectorTypeInfo> seen[2];
        std::thread second([&] {
            start.arrive_and_wait();
            seen[1] = connector->getInfo();
        });
        start.arrive_and_wait();
        seen[0] = connector->getInfo();
        second.join();

        // Compared only after join(), which makes the other thread's write to seen[1] visible
        // here.
        ASSERT_EQ(seen[0], seen[1]);
        seen[0]->setVisible(false);
        // A second subscription to the presentation would forward the change twice and give two
        // entries.
        EXPECT_EQ(heard.roles(), std::vector<DataRole>{DataRole::ConnectorHiddenChanged});
        EXPECT_FALSE(connector->getProperty("visible").toBool());
    }
}

TEST_F(ConnectorTest, AVisibilityThatIsNoBooleanIsLeftToTheVariable) {
    // Text that does not convert to a boolean is refused without touching the flag or announcing
    // anything.
    EXPECT_FALSE(input->setProperty("visible", Variant::fromStdString("perhaps")));
    EXPECT_TRUE(input->getInfo()->isVisible());
    EXPECT_TRUE(heardOnInput.calls.empty());
    EXPECT_TRUE(input->setProperty("debug", Variant::fromBool(false)));
    EXPECT_FALSE(input->getProperty("debug").toBool());
}

TEST_F(ConnectorTest, StartsWithTheLayoutOfItsDeclarationAndKeepsItsChangesToItself) {
    // The declaration is changed first, since its layout is what a connector made afterwards
    // starts with.
    const auto declared = gainType->getOutConnectorType("y")->getInfo();
    declared->setSide(2);
    declared->setPosition(1);
    declared->setValueDisplayed(false);
    declared->setDescription("the product");
    const auto fresh = make(variantOf(gainType, "gain"), "g2")->getOutConnector("y")->getInfo();

    EXPECT_EQ(fresh->getSide(), 2);
    EXPECT_EQ(fresh->getPosition(), 1u);
    EXPECT_FALSE(fresh->isValueDisplayed());
    EXPECT_EQ(fresh->description(), "the product");

    Recorder heardOnActor;
    actor->registerObserver(DataRole::ConnectorSideChanged, &heardOnActor);
    // The change travels from the presentation through the connector to observers of the actor,
    // but not back to the declaration, whose side stays 2.
    output->getInfo()->setSide(4);
    EXPECT_EQ(declared->getSide(), 2);
    EXPECT_EQ(heardOnActor.roles(), std::vector<DataRole>{DataRole::ConnectorSideChanged});
}

TEST_F(ConnectorTest, StateVariablesOfTwoActorsAreIndependent) {
    const auto other = make(variantOf(gainType, "gain"), "g2");
    actor->getStateVariable("count")->write(Variant::fromInt16(6));
    EXPECT_NE(other->getStateVariable("count")->read().toInt(), 6);
}

TEST(Port, IsATypedPlaceNamedBySessionCounter) {
    const auto type = orvogen::model::PrimitiveType::create("int16", 16, true, "0");
    const auto first = orvogen::sdf::Port::create(type, 3);
    const auto second = orvogen::sdf::Port::create(type, 1);
    const auto session = orvogen::gen::session::SerializationIdSession::create();

    EXPECT_EQ(first->getType(), type);
    EXPECT_EQ(first->getCount(), 3u);
    EXPECT_TRUE(first->getValue().isEmpty());
    // The number is given when a port first asks in the session, so first becomes 1 although its
    // count is 3; asking again returns the same name.
    EXPECT_EQ(first->getIdentifier(*session), "port_1");
    EXPECT_EQ(second->getIdentifier(*session), "port_2");
    EXPECT_EQ(first->getIdentifier(*session), "port_1");
}

} // namespace
