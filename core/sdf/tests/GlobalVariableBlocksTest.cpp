/*
 * Checks when the type of a global variable may still be chosen, and how blocks and ports refer to
 * the variable. The fixture puts the model and a variable "speed" into one project and a gain
 * block into the graph; tests connect reader or writer blocks to the gain and ask canSelectType()
 * along the way. A block fixes the type only if its type, its name and an edge all fit.
 */
#include "GraphTestSupport.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/model/GlobalVariablePort.h"
#include "orvogen/sdf/GlobalVariableUnits.h"

#include <gtest/gtest.h>

namespace {

using namespace graph_testing;

class GlobalVariableBlocksTest : public GraphFixture {
protected:
    void SetUp() override {
        GraphFixture::SetUp();
        project->addSDFModel(model);
        project->addGlobalVariable("speed", float32);
        speed = project->globalVariableByName("speed");
        gain = add(gainType, "gain");
    }

    // Feeds the gain from the reader, the direction in which a reader is in use.
    SDFGraph::EdgeId readInto(const std::shared_ptr<Actor>& reader) {
        return graph->addEdge(reader, gain, reader->getOutConnector("value"), gain->getInConnector("a"));
    }

    // The opposite direction: the gain's output feeds the writer.
    SDFGraph::EdgeId writeFrom(const std::shared_ptr<Actor>& writer) {
        return graph->addEdge(gain, writer, gain->getOutConnector("y"), writer->getInConnector("new_value"));
    }

    std::shared_ptr<orvogen::model::GlobalVariable> speed;
    std::shared_ptr<Actor> gain;
};

TEST_F(GlobalVariableBlocksTest, ReadersAndWritersAreKnownByTheirBlockType) {
    EXPECT_TRUE(orvogen::sdf::isGlobalVariableReader(readerType));
    EXPECT_FALSE(orvogen::sdf::isGlobalVariableWriter(readerType));
    EXPECT_TRUE(orvogen::sdf::isGlobalVariableWriter(writerType));
    EXPECT_FALSE(orvogen::sdf::isGlobalVariableReader(writerType));
    EXPECT_FALSE(orvogen::sdf::isGlobalVariableReader(gainType));
    // A null type is accepted and is no writer.
    EXPECT_FALSE(orvogen::sdf::isGlobalVariableWriter(nullptr));
}

TEST_F(GlobalVariableBlocksTest, TheTypeIsFixedWhileAReaderFeedsAnEdge) {
    const auto reader = add(readerType, "speed");
    // The block alone, bearing the variable's name but without an edge, does not fix the type.
    EXPECT_TRUE(speed->canSelectType());

    const auto edge = readInto(reader);
    EXPECT_FALSE(speed->canSelectType());

    // Taking away the only edge frees the type again, so the answer follows the present state of
    // the graph.
    graph->removeEdge(edge);
    EXPECT_TRUE(speed->canSelectType());
}

TEST_F(GlobalVariableBlocksTest, TheTypeIsFixedWhileAWriterIsFed) {
    const auto writer = add(writerType, "speed");
    EXPECT_TRUE(speed->canSelectType());

    writeFrom(writer);
    EXPECT_FALSE(speed->canSelectType());
}

TEST_F(GlobalVariableBlocksTest, OnlyBlocksOfItsNameAndOfReaderOrWriterTypeFixTheType) {
    const auto otherReader = add(readerType, "other");
    readInto(otherReader);
    EXPECT_TRUE(speed->canSelectType());

    // An ordinary block bearing the variable's name, connected both ways.
    const auto namesake = add(gainType, "speed");
    graph->addEdge(gain, namesake, gain->getOutConnector("y"), namesake->getInConnector("a"));
    EXPECT_TRUE(speed->canSelectType());
}

TEST_F(GlobalVariableBlocksTest, APortOfAGlobalVariableIsNamedAfterIt) {
    const auto session = orvogen::gen::session::SerializationIdSession::create();
    const auto first = orvogen::model::GlobalVariablePort::create(float32, "speed");
    const auto second = orvogen::model::GlobalVariablePort::create(float32, "speed");

    EXPECT_EQ(first->getCount(), 1u);
    EXPECT_EQ(first->getType(), float32);
    // The first port to ask in the session gets the plain name and keeps it; the second port of
    // the same variable must get another, so that the two stay distinct.
    EXPECT_EQ(first->getIdentifier(*session), "global_speed");
    EXPECT_EQ(first->getIdentifier(*session), "global_speed");
    EXPECT_NE(second->getIdentifier(*session), "global_speed");
}

} // namespace
