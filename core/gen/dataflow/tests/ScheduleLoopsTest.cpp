#include "DataflowTestSupport.h"
#include "orvogen/sdf/LoopCounters.h"
#include "orvogen/sdf/LoopImplementationGenerator.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvogen/sdf/SDFScheduleNode.h"
#include "orvoutil/gen/c/CSourceFile.h"

#include <gtest/gtest.h>

namespace {

using namespace dataflow_testing;
using orvogen::sdf::SDFScheduleNode;

// Blocks a, b, c without edges, fired by a schedule made by hand: rates
// above 1, which make loops in real schedules, are refused before loops
// are written.
class ScheduleLoops : public DataflowFixture {
protected:
    void SetUp() override {
        DataflowFixture::SetUp();
        giveCode("ZEB GmbH Hold Element", {3});
        m_model = readSubprogram(typeChoice("hold_int16", "int16"),
                                 subprogram("m", unit("a", "ZEB GmbH Hold Element", "hold_int16") +
                                                     unit("b", "ZEB GmbH Hold Element", "hold_int16") +
                                                     unit("c", "ZEB GmbH Hold Element", "hold_int16")));
    }

    std::shared_ptr<orvogen::sdf::Actor> block(const char* name) const {
        return m_model->getSDFGraph()->getActorByName(util::XmlString(name));
    }

    // (a (b)^2 c)^3 after a, then a second loop (c)^4 in the root.
    std::shared_ptr<SDFScheduleNode> schedule() const {
        const auto root = SDFScheduleNode::create(m_model.get(), 1);
        root->addActor(block("a"), 1);
        root->addLoop(m_model.get(), 3);
        const auto& loop = root->getChildren().back();
        loop->addActor(block("b"), 2);
        loop->addActor(block("c"), 1);
        root->addActor(block("c"), 4);
        return root;
    }

    std::shared_ptr<orvogen::sdf::Model> m_model;
};

TEST_F(ScheduleLoops, LoopHeadsAreNumberedByDepthAndPosition) {
    const auto session = prepare(m_model);
    const auto file = orvoutil::gen::c::CSourceFile::create(outputDirectory(), "", "loops.c");
    orvogen::sdf::LoopImplementationGenerator generator(file, session);
    generator.visitSDFScheduleNode(schedule());
    file->write(true);
    EXPECT_EQ(readFile(outputDirectory() / "loops.c"), golden("loops.c"));
}

// The step function declares every loop variable its heads use, once.
TEST_F(ScheduleLoops, EveryLoopVariableIsListedOnceInHeadOrder) {
    EXPECT_EQ(orvogen::sdf::dataflow_code::loopVariables(*schedule()),
              (std::vector<std::string>{"i_1_1", "i_2_1", "i_1_2"}));
    EXPECT_TRUE(
        orvogen::sdf::dataflow_code::loopVariables(*SDFScheduleNode::create(m_model.get(), 1)).empty());
}

} // namespace
