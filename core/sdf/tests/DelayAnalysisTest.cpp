/*
 * Checks how many initial tokens the graph asks for so that a loop can run, and which tokens it
 * could do without. Tests join gain blocks into chains and loops, then ask determineDelay about a
 * pair of actors or collect the edges that unneededDelay reports. The rule expected is that a pair
 * needs one token when some loop through both has none, and that tokens on edges outside every
 * loop are unneeded.
 */
#include "GraphTestSupport.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace graph_testing;
using EdgeId = SDFGraph::EdgeId;

// Gain blocks joined output "y" to inputs "a" and "b".
class DelayAnalysisTest : public GraphFixture {
protected:
    EdgeId join(const std::shared_ptr<Actor>& from, const std::shared_ptr<Actor>& to, const char* input,
                unsigned delay = 0) {
        return graph->addEdge(from, to, from->getOutConnector("y"), to->getInConnector(input), 1, 1, delay);
    }

    unsigned delayFor(const std::shared_ptr<Actor>& from, const std::shared_ptr<Actor>& to) const {
        return graph->determineDelay(from, to, nullptr, nullptr);
    }

    std::vector<EdgeId> unneeded() const {
        std::vector<SDFGraph::Edge> edges;
        graph->unneededDelay(edges);
        // Edges are turned into ids so that the result can be compared with what join returned.
        std::vector<EdgeId> ids;
        for (const SDFGraph::Edge edge : edges)
            ids.push_back(graph->getEdgeId(edge));
        return ids;
    }

    void setDelay(const EdgeId& id, unsigned delay) { graph->setDelay(graph->getEdge(id), delay); }
};

TEST_F(DelayAnalysisTest, ASelfLoopNeedsAToken) {
    const auto a = add(gainType, "A");
    join(a, a, "a");
    EXPECT_EQ(delayFor(a, a), 1u);
}

TEST_F(DelayAnalysisTest, AChainNeedsNoToken) {
    const auto a = add(gainType, "A");
    const auto b = add(gainType, "B");
    const auto c = add(gainType, "C");
    const EdgeId ab = join(a, b, "a", 2);
    join(b, c, "a");
    EXPECT_EQ(delayFor(a, b), 0u);
    EXPECT_EQ(unneeded(), std::vector<EdgeId>{ab});
}

TEST_F(DelayAnalysisTest, ALoopNeedsOneTokenSomewhere) {
    const auto a = add(gainType, "A");
    const auto b = add(gainType, "B");
    const EdgeId ab = join(a, b, "a");
    join(b, a, "a");
    // Either edge could carry the missing token, so both directions ask for one.
    EXPECT_EQ(delayFor(a, b), 1u);
    EXPECT_EQ(delayFor(b, a), 1u);

    // The loop now holds 1 + 0 tokens, which serves both directions, and the token counts as
    // needed.
    setDelay(ab, 1);
    EXPECT_EQ(delayFor(b, a), 0u);
    EXPECT_EQ(delayFor(a, b), 0u);
    EXPECT_TRUE(unneeded().empty());
}

TEST_F(DelayAnalysisTest, OneTokenlessLoopThroughBothActorsIsEnough) {
    const auto a = add(gainType, "A");
    const auto b = add(gainType, "B");
    const auto c = add(gainType, "C");
    join(a, b, "a");
    join(b, a, "a", 1);
    join(b, c, "a");
    join(c, a, "b");
    // A-B-A holds 0 + 1 tokens, but A-B-C-A holds none and decides the answer.
    EXPECT_EQ(delayFor(a, b), 1u);
}

TEST_F(DelayAnalysisTest, LoopsThatMissAnEndDoNotCount) {
    const auto a = add(gainType, "A");
    const auto b = add(gainType, "B");
    const auto c = add(gainType, "C");
    join(a, b, "a");
    join(b, c, "a");
    join(c, b, "b");
    // The only loop, B-C-B, does not pass through A.
    EXPECT_EQ(delayFor(a, b), 0u);
}

// Of two parallel edges the one without a token lets the loop deadlock,
// whichever of them comes first.
TEST_F(DelayAnalysisTest, AParallelEdgeWithoutATokenLeavesTheLoopTokenless) {
    const auto a = add(gainType, "A");
    const auto b = add(gainType, "B");
    join(a, b, "a", 1);
    join(a, b, "b");
    join(b, a, "a");
    EXPECT_EQ(delayFor(a, b), 1u);
    EXPECT_EQ(delayFor(b, a), 1u);
}

TEST_F(DelayAnalysisTest, LargeDelaysAddUpWithoutWrappingRound) {
    const auto a = add(gainType, "A");
    const auto b = add(gainType, "B");
    // The two delays add up to 2 to the power 32, which is 0 in 32 bits; a wrapped sum would make
    // the loop look tokenless and give 1.
    join(a, b, "a", 0x80000000u);
    join(b, a, "a", 0x80000000u);
    EXPECT_EQ(delayFor(a, b), 0u);
}

// A self-loop's token is always needed; the result is appended to.
TEST_F(DelayAnalysisTest, OnlyTokensOffEveryLoopAreUnneeded) {
    const auto a = add(gainType, "A");
    const auto b = add(gainType, "B");
    const auto c = add(gainType, "C");
    const EdgeId loop = join(c, c, "a", 1);
    join(b, a, "a", 1);
    join(a, b, "a");
    // C leads only to itself, so no loop uses this edge and its 3 tokens are unneeded.
    const EdgeId dangling = join(b, c, "b", 3);

    std::vector<SDFGraph::Edge> edges{graph->getEdge(loop)};
    graph->unneededDelay(edges);

    // The entry put in beforehand plus one report: the token from B to A is not listed, because
    // the loop A-B-A needs it.
    ASSERT_EQ(edges.size(), 2u);
    EXPECT_EQ(graph->getEdgeId(edges[0]), loop);
    EXPECT_EQ(graph->getEdgeId(edges[1]), dangling);
}

TEST_F(DelayAnalysisTest, ActorsOutsideTheGraphAreRefused) {
    const auto a = add(gainType, "A");
    // Made by the fixture but not added to the graph; it is refused as source and as target alike.
    const auto stranger = make(variantOf(gainType, "gain"), "S");
    EXPECT_THROW(delayFor(a, stranger), orvogen::ActorNotRegistered);
    EXPECT_THROW(delayFor(stranger, a), orvogen::ActorNotRegistered);
}

} // namespace
