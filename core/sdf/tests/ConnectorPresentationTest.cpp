#include "ActorTestSupport.h"

#include <gtest/gtest.h>
#include <vector>

// A connector makes its presentation only when it is asked for: it must
// still show its declaration as it was when the connector was made, and the
// subscriptions made on the actor before must reach it.
namespace {

using namespace actor_testing;

class ConnectorPresentationTest : public ActorFixture {};

TEST_F(ConnectorPresentationTest, KeepsTheDeclaredLayoutOfItsMakingWhenAskedLater) {
    const auto declared = gainType->getOutConnectorType("y")->getInfo();
    declared->setSide(3);
    declared->setPosition(2);
    declared->setDescription("before");
    const auto output = make(variantOf(gainType, "gain"), "g")->getOutConnector("y");

    declared->setSide(1);
    declared->setPosition(5);
    declared->setVisible(false);
    declared->setValueDisplayed(false);
    declared->setDescription("after");

    EXPECT_TRUE(output->getProperty("visible").toBool());
    const auto own = output->getInfo();
    EXPECT_EQ(own->getSide(), 3);
    EXPECT_EQ(own->getPosition(), 2u);
    EXPECT_TRUE(own->isVisible());
    EXPECT_TRUE(own->isValueDisplayed());
    EXPECT_EQ(own->description(), "before");
    EXPECT_EQ(output->getInfo(), own);
}

TEST_F(ConnectorPresentationTest, ObserversOfTheActorHearAPresentationMadeAfterThem) {
    const auto actor = make(variantOf(gainType, "gain"), "g");
    Recorder heard;
    actor->registerObserver(&heard);
    const auto input = actor->getInConnector("a");

    ASSERT_TRUE(input->setProperty("visible", Variant::fromBool(false)));
    input->getInfo()->setSide(2);

    ASSERT_EQ(heard.roles(),
              (std::vector<DataRole>{DataRole::ConnectorHiddenChanged, DataRole::PropertyChanged,
                                     DataRole::ConnectorSideChanged}));
    EXPECT_EQ(heard.calls[0].sender, static_cast<ObservableBase*>(input->getInfo().get()));
    EXPECT_EQ(heard.calls[1].sender, static_cast<ObservableBase*>(input.get()));
    EXPECT_FALSE(input->getProperty("visible").toBool());
}

} // namespace
