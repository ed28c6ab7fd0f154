/*
 * Checks how a looped schedule is built from a dataflow graph with token rates and delays, and
 * what is refused. Rate graphs are built from edge lists, scheduled, and the resulting tree is
 * compared as compact text or replayed by a token run that must complete one balanced period.
 * Separate tests call the steps beneath: numbering strong components, splitting a component, and
 * ordering an acyclic graph. A randomised test compares the scheduler with an independent liveness
 * check, and the last test enters through the public schedule call.
 */
#include "orvogen/sdf/SDFScheduleLoops.h"

#include "SDFSchedulerTestSupport.h"
#include "orvogen/sdf/SDFSchedulerExceptions.h"

#include <boost/graph/exception.hpp>
#include <gtest/gtest.h>

namespace {

using namespace sched_testing;
using orvogen::sdf::SDFScheduleLoops;

class SDFScheduleLoopsTest : public SchedulerFixture {
protected:
    // What the entry point does with a graph's adjacency list.
    std::shared_ptr<SDFScheduleNode> schedule(const RateGraph& graph) {
        // This calls the static step directly, so a test needs only a rate graph. Simplifying
        // matters for the expected texts: it is what lets a lone actor come out as the leaf a0x1
        // instead of a loop around it.
        const auto root = SDFScheduleLoops::scheduleLoops(&program, graph.graph());
        root->simplify();
        return root;
    }

    // The tree as text: a leaf as name×count, a loop as count(children).
    std::string text(const SDFScheduleNode& node) {
        if (node.getActor())
            return node.getActor()->getName().toStdString() + "x" + std::to_string(node.getCount());
        std::string result = std::to_string(node.getCount()) + "(";
        // The result ends in an opening bracket only before the first child, because a child's own
        // text ends in a digit or a closing bracket. A loop without children therefore reads 1().
        for (const auto& child : node.getChildren())
            result += (result.back() == '(' ? "" : " ") + text(*child);
        return result + ")";
    }

    // The graph is taken by value, extended and handed back. Edges go in as listed, and that order
    // counts: the parallel-edge case relies on its edge with too little delay coming first.
    static RateGraph build(RateGraph graph, const std::vector<EdgeSpec>& edges) {
        for (const EdgeSpec& edge : edges)
            graph.edge(edge.source, edge.target, edge.production, edge.consumption, edge.delay);
        return graph;
    }

    // Nodes are created with this program's address. As a fixture member it outlives the trees
    // held by the test bodies.
    orvogen::model::Program program;
};

struct LoopCase {
    const char* name;
    std::size_t actors;
    std::vector<EdgeSpec> edges;
    std::string tree;
};

TEST_F(SDFScheduleLoopsTest, WorkedExamplesGiveTheirTrees) {
    // An edge's threshold is its consumption times its target's firings per period. In the tight
    // cycle a0 fires 3 times and a1 twice, so the threshold on a1 -> a0 is 2 * 3 = 6, above its
    // delay of 4. Firing then goes by available tokens: a0 twice uses all 4, a1 returns 3, a0 uses
    // 2 of them, and a1 ends the period with 4 tokens back on the edge.
    const std::vector<LoopCase> cases = {
        {"one actor: the root becomes its leaf", 1, {}, "a0x1"},
        {"a graph without cycles: one leaf per actor in topological order",
         4,
         {{2, 3, 1, 1, 0}, {0, 1, 2, 3, 0}, {1, 2, 1, 1, 0}},
         "1(a0x3 a1x2 a2x2 a3x2)"},
        {"a self-loop with delay for a firing", 1, {{0, 0, 2, 2, 2}}, "a0x1"},
        {"a cycle split where its delay reaches the threshold",
         2,
         {{0, 1, 1, 1, 0}, {1, 0, 1, 1, 1}},
         "1(a0x1 a1x1)"},
        // Every edge carries less delay than its threshold: the flat schedule.
        {"a tightly interdependent cycle", 2, {{0, 1, 2, 3, 0}, {1, 0, 3, 2, 4}}, "1(a0x2 a1x1 a0x1 a1x1)"},
        // The second part, {a1, a2}, falls apart: a1 and a2 keep the counts
        // 2 and 4 that the component gives them.
        {"a part without edges inside",
         3,
         {{0, 1, 2, 1, 0}, {0, 2, 4, 1, 0}, {1, 0, 1, 2, 2}, {2, 0, 1, 4, 4}},
         "1(a0x1 a1x2 a2x4)"},
        // The first of the parallel edges a1 -> a0 has too little delay for a
        // period; the later one, with its own smaller threshold, does not
        // make it a splitting edge.
        {"parallel edges of different rates",
         3,
         {{0, 1, 1, 1, 0}, {1, 0, 2, 2, 2}, {1, 0, 1, 1, 2}, {0, 2, 1, 2, 0}, {2, 0, 2, 1, 2}},
         "1(2(a0x1 a1x1) a2x1)"},
    };
    for (const LoopCase& worked : cases) {
        SCOPED_TRACE(worked.name);
        const RateGraph rated = build(rateGraph(worked.actors), worked.edges);
        const auto root = schedule(rated);
        EXPECT_EQ(text(*root), worked.tree);
        TokenRun run(actors(worked.actors), rated.edges());
        EXPECT_TRUE(run.run(*root));
        // The text alone would not show that an expected tree is valid, so the run must also reach
        // the balanced counts. The result is dereferenced unchecked, so a new case needs
        // consistent rates.
        EXPECT_TRUE(run.completesPeriod(*balancedCounts(worked.actors, worked.edges)));
    }
}

TEST_F(SDFScheduleLoopsTest, WhatTheValidSchedulerRefusesIsRefused) {
    // With delay 3 the cycle stalls: a0 fires once, leaving 1 token where it needs 2, while a1 has
    // 2 of the 3 it needs. The last case has no nonzero solution, since one edge asks for two
    // firings of a1 per a0 and the other for equal counts.
    const std::vector<std::pair<const char*, std::vector<EdgeSpec>>> cases = {
        {"a self-loop with too little delay", {{0, 0, 2, 2, 1}}},
        {"a tightly interdependent cycle that deadlocks", {{0, 1, 2, 3, 0}, {1, 0, 3, 2, 3}}},
        {"unbalanced rates", {{0, 1, 2, 1, 0}, {1, 0, 1, 1, 5}}},
    };
    for (const auto& [name, edges] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(schedule(build(rateGraph(2), edges)), orvogen::SDFInconsistentGraph);
    }
    EXPECT_THROW(schedule(build(rateGraph(2), {{0, 1, 0, 1, 0}})), orvogen::SDFZeroRate);
}

TEST_F(SDFScheduleLoopsTest, StrongComponentsAreNumberedAsTheirRootsFinish) {
    // Depth first from a0: a0 -> a1 -> a0 closes a cycle, a0 -> a2 is a
    // component of its own and finishes first; a3 is visited last.
    const RateGraph rated =
        build(rateGraph(4), {{0, 1, 1, 1, 0}, {1, 0, 1, 1, 1}, {0, 2, 1, 1, 0}, {3, 3, 1, 1, 1}});
    SDFScheduleLoops::ComponentMap components;
    EXPECT_EQ(SDFScheduleLoops::strongComponents(rated.graph(), components), 3u);
    EXPECT_EQ(components, (SDFScheduleLoops::ComponentMap{{RateGraph::index(0), 1},
                                                          {RateGraph::index(1), 1},
                                                          {RateGraph::index(2), 0},
                                                          {RateGraph::index(3), 2}}));
}

TEST_F(SDFScheduleLoopsTest, APartitionPutsFirstWhatNeedsNoTokenOfTheRestWithinAPeriod) {
    const RateGraph rated =
        build(rateGraph(3), {{0, 1, 2, 1, 0}, {0, 2, 4, 1, 0}, {1, 0, 1, 2, 2}, {2, 0, 1, 4, 4}});
    SDFScheduleLoops::ComponentMap components;
    // The calls below ask about component 0, which must therefore hold all three actors.
    ASSERT_EQ(SDFScheduleLoops::strongComponents(rated.graph(), components), 1u);
    SDFScheduleLoops::Partition partition;
    orvogen::sdf::SDFRateMap rates;
    // The counts are 1, 2 and 4. The edges into a0 have thresholds 2 and 4 and carry exactly that
    // delay, so a0 can fire its whole period first; equality is enough.
    ASSERT_TRUE(
        SDFScheduleLoops::findSubIndependentPartition(rated.graph(), components, 0, partition, rates));
    EXPECT_EQ(partition, (SDFScheduleLoops::Partition{{RateGraph::index(0)},
                                                      {RateGraph::index(1), RateGraph::index(2)}}));
    EXPECT_EQ(rates, (orvogen::sdf::SDFRateMap{
                         {RateGraph::index(0), 1}, {RateGraph::index(1), 2}, {RateGraph::index(2), 4}}));

    // Without the delay on a1 -> a0 the component cannot be split.
    const RateGraph tight = build(rateGraph(2), {{0, 1, 2, 1, 0}, {1, 0, 1, 2, 1}});
    components.clear();
    SDFScheduleLoops::strongComponents(tight.graph(), components);
    partition.clear();
    EXPECT_FALSE(
        SDFScheduleLoops::findSubIndependentPartition(tight.graph(), components, 0, partition, rates));
    EXPECT_TRUE(partition.empty());
}

TEST_F(SDFScheduleLoopsTest, AnAcyclicGraphGetsOneLoopPerVertexInTopologicalOrder) {
    // Depth first from vertex 0 finishes 0, then 2 and 1: the order is 1, 2, 0.
    RateGraph clusters = withoutActors(3);
    clusters.edge(2, 0, 1, 1).edge(1, 2, 2, 1);
    std::vector<SDFVertex> order;
    const auto root = SDFScheduleLoops::acyclicSchedule(&program, clusters.graph(), order);
    EXPECT_EQ(order, (std::vector<SDFVertex>{clusters.vertex(1), clusters.vertex(2), clusters.vertex(0)}));
    EXPECT_EQ(text(*root), "1(1() 2() 2())");
    EXPECT_EQ(root->getChildren()[0]->getParentProgram(), &program);

    // This edge agrees with the counts 1, 2, 2, so it is the closed cycle, not the rates, that
    // causes the exception.
    clusters.edge(0, 1, 1, 2);
    order.clear();
    EXPECT_THROW(SDFScheduleLoops::acyclicSchedule(&program, clusters.graph(), order), boost::not_a_dag);
}

TEST_F(SDFScheduleLoopsTest, EveryLoopedSchedulePassesATokenRunAndOnlyDeadlocksFail) {
    // The fixed seed keeps the number sequence the same from run to run, so a failing round can be
    // reproduced.
    std::mt19937 random(4242);
    int deadlocked = 0;
    int nested = 0;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const std::size_t size = 1 + random() % 8;
        const std::vector<EdgeSpec> edges = randomConsistentEdges(random, size, random() % 6, round % 2 == 1);
        const RateGraph rated = build(rateGraph(size), edges);
        const std::vector<std::uint64_t> expected = *balancedCounts(size, edges);

        // Liveness is decided apart from the scheduler, which makes both directions testable: a
        // deadlocked graph must throw, and an exception for a live one fails the test.
        if (!live(size, edges, expected)) {
            ++deadlocked;
            EXPECT_THROW(schedule(rated), orvogen::SDFInconsistentGraph);
            continue;
        }
        const auto root = schedule(rated);
        // Counts the root's children that are themselves loops with children.
        for (const auto& child : root->getChildren())
            nested += child->getChildren().empty() ? 0 : 1;
        TokenRun run(actors(size), edges);
        ASSERT_TRUE(run.run(*root)) << text(*root);
        EXPECT_TRUE(run.completesPeriod(expected)) << text(*root);
    }
    // These floors keep the test from passing on graphs that hardly ever deadlock or nest.
    EXPECT_GT(deadlocked, 10);
    EXPECT_GT(nested, 10);
}

TEST_F(SDFScheduleLoopsTest, TheEntryPointSimplifiesTheScheduleOfTheWholeGraph) {
    const auto made = actors(3);
    for (const auto& actor : made)
        graph->addActor(actor);
    graph->addEdge(made[0], made[1], made[0]->getOutConnector("y"), made[1]->getInConnector("a"), 1, 1, 0);
    graph->addEdge(made[1], made[0], made[1]->getOutConnector("y"), made[0]->getInConnector("a"), 1, 1, 1);
    graph->addEdge(made[1], made[2], made[1]->getOutConnector("y"), made[2]->getInConnector("a"), 2, 1, 0);
    const auto root = SDFScheduleLoops().schedule(graph);
    // The counts are 1, 1 and 2. The cycle of a0 and a1 stays a loop of its own beside a2, which
    // fires twice for the 2 tokens a1 produces.
    EXPECT_EQ(text(*root), "1(1(a0x1 a1x1) a2x2)");
    EXPECT_EQ(root->getParentProgram(), model.get());
}

} // namespace
