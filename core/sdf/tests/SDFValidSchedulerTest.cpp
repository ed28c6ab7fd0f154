/*
 * Checks the scheduler that works out from the rates on a graph's edges how often each actor fires
 * in one period, and then lists the runs that make up that period. Small graphs have their counts
 * and runs written out by hand, while random ones are compared with a separate solver and a
 * token-by-token run from the support header. The tests enter at the rate propagation, at the
 * counts alone or at the full schedule, and some go through a subprogram and its project's
 * settings. Refusals are told apart by exception type and message.
 */
#include "orvogen/sdf/SDFValidScheduler.h"

#include "SDFSchedulerTestSupport.h"
#include "orvogen/model/Project.h"
#include "orvogen/model/ProjectSettings.h"
#include "orvogen/sdf/SDFSchedulerExceptions.h"
#include "testing/CapturedLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace sched_testing;
using orvogen::sdf::SDFRateMap;
using orvogen::sdf::SDFValidScheduler;
using testing_support::CapturedLog;
using Runs = std::vector<std::pair<std::size_t, std::uint64_t>>;

class SDFValidSchedulerTest : public SchedulerFixture {
protected:
    // Repetition counts by position.
    static std::vector<std::uint64_t> counts(const RateGraph& graph) {
        // The map is keyed by vertex index, which is 100 + 3 * position, so a mix-up of index and
        // position cannot go unnoticed.
        SDFRateMap rates;
        SDFValidScheduler::repetitionVector(graph.graph(), rates);
        std::vector<std::uint64_t> result;
        for (std::size_t v = 0; v < graph.size(); ++v) {
            // The rates are fractions while they are worked out; as repetition counts they must
            // have become whole numbers, or the numerator alone would be wrong.
            EXPECT_EQ(rates.at(RateGraph::index(v)).denominator(), 1);
            result.push_back(static_cast<std::uint64_t>(rates.at(RateGraph::index(v)).numerator()));
        }
        return result;
    }

    std::shared_ptr<SDFScheduleNode> schedule(const RateGraph& graph) {
        // The same predicate serves for the edges and the vertices, so the view leaves nothing
        // out.
        const util::graph::filter::WholeGraphFilterPredicate whole;
        return SDFValidScheduler::validSchedule(&m_program,
                                                util::graph::filter::makeView(graph.graph(), whole, whole));
    }

    // Differs from the subprogram the actors belong to, so the root's parent can be seen to come
    // from the argument.
    orvogen::model::Program m_program;
};

// The counts are listed by actor position, the runs in the order they are fired; one actor may
// have several runs, and their sizes add up to its count.
struct WorkedCase {
    const char* name;
    std::size_t actors;
    std::vector<EdgeSpec> edges;
    std::vector<std::uint64_t> counts;
    Runs runs;
};

TEST_F(SDFValidSchedulerTest, WorkedExamplesGiveTheirCountsAndRunsInSimulationOrder) {
    // The counts balance each edge: with production 2 and consumption 3, three firings against two
    // move 6 tokens each way. In the live cycle the 2 delay tokens let a0 fire once, which gives
    // a1 the 2 tokens for its two firings, and those put the 2 delay tokens back.
    const std::vector<WorkedCase> cases = {
        {"one actor without edges", 1, {}, {1}, {{0, 1}}},
        {"production 2, consumption 3", 2, {{0, 1, 2, 3, 0}}, {3, 2}, {{0, 3}, {1, 2}}},
        // The queue starts with the sources in vertex order; the others follow
        // in the order their producers fired.
        {"two unconnected chains",
         4,
         {{0, 1, 1, 1, 0}, {2, 3, 1, 2, 0}},
         {1, 1, 2, 1},
         {{0, 1}, {2, 2}, {1, 1}, {3, 1}}},
        {"a delay below the consumption", 2, {{0, 1, 1, 2, 1}}, {2, 1}, {{0, 2}, {1, 1}}},
        {"a live multirate cycle", 2, {{0, 1, 2, 1, 0}, {1, 0, 1, 2, 2}}, {1, 2}, {{0, 1}, {1, 2}}},
        // W is queued again while it waits, when its plan rises from 1 to 2;
        // its second turn finds nothing planned.
        {"a self-loop before the output",
         3,
         {{0, 1, 2, 1, 0}, {1, 1, 1, 1, 1}, {1, 2, 1, 1, 0}},
         {1, 2, 2},
         {{0, 1}, {1, 1}, {1, 1}, {2, 2}, {2, 0}}},
        {"more tokens than the period needs", 2, {{0, 1, 1, 1, 5}}, {1, 1}, {{0, 1}, {1, 1}}},
    };
    for (const WorkedCase& worked : cases) {
        SCOPED_TRACE(worked.name);
        // The graph is new for each case, but the fixture hands out the same actors again, so a
        // position means the same actor in the graph, in the runs and in the token run.
        RateGraph rated = rateGraph(worked.actors);
        for (const EdgeSpec& edge : worked.edges)
            rated.edge(edge.source, edge.target, edge.production, edge.consumption, edge.delay);

        EXPECT_EQ(counts(rated), worked.counts);
        const auto root = schedule(rated);
        EXPECT_EQ(root->getCount(), 1u);
        EXPECT_FALSE(root->getActor());
        EXPECT_EQ(root->getParentProgram(), &m_program);
        // Compared as a list, so order counts, and so does a run of 0 firings that stays in the
        // schedule.
        EXPECT_EQ(runs(*root), worked.runs);
        // Needs the same actor objects as the graph, since the run finds a leaf's position by the
        // actor's address.
        TokenRun run(actors(worked.actors), rated.edges());
        EXPECT_TRUE(run.run(*root));
        // Only meaningful after the run: it compares the firings made and the tokens left on the
        // edges.
        EXPECT_TRUE(run.completesPeriod(worked.counts));
    }
}

TEST_F(SDFValidSchedulerTest, GraphsThatCannotCompleteAPeriodAreInconsistent) {
    // Two kinds of failure end in the same refusal. Some graphs have no balance, such as the
    // parallel edges that ask for q1 = q0 and q1 = 2 * q0 at once. Others balance but lack the
    // tokens to go round, such as the self-loop that takes 2 and holds 1.
    const std::vector<std::pair<const char*, std::vector<EdgeSpec>>> cases = {
        {"a cycle without delay", {{0, 1, 1, 1, 0}, {1, 0, 1, 1, 0}}},
        {"a cycle whose rate products differ", {{0, 1, 2, 1, 0}, {1, 0, 1, 1, 2}}},
        {"a cycle whose other rate differs", {{0, 1, 2, 1, 0}, {1, 0, 1, 3, 2}}},
        {"a balanced cycle without its delay", {{0, 1, 2, 1, 0}, {1, 0, 1, 2, 0}}},
        {"a self-loop that takes more than it gives", {{0, 0, 1, 2, 4}}},
        {"a self-loop with too little delay", {{0, 0, 2, 2, 1}}},
        {"parallel edges of different ratios", {{0, 1, 1, 1, 0}, {0, 1, 2, 1, 0}}},
    };
    for (const auto& [name, edges] : cases) {
        SCOPED_TRACE(name);
        // Two actors in every case; where the edge is a self-loop on a0, the second has no edges
        // and is no cause for a refusal.
        RateGraph rated = rateGraph(2);
        for (const EdgeSpec& edge : edges)
            rated.edge(edge.source, edge.target, edge.production, edge.consumption, edge.delay);
        try {
            schedule(rated);
            ADD_FAILURE() << "scheduled";
        } catch (const orvogen::SDFInconsistentGraph& refusal) {
            // The full text is compared because a zero rate can also arrive as this exception
            // type, with a longer message that names the edge.
            EXPECT_STREQ(refusal.what(), "The graph is inconsistent.");
        }
    }
}

TEST_F(SDFValidSchedulerTest, AZeroRateIsAnInconsistencyThatNamesTheEdge) {
    // Where both rates are 0, the message names the production, so that rate is looked at first.
    const std::vector<std::tuple<const char*, std::vector<EdgeSpec>, std::string>> cases = {
        {"production",
         {{0, 1, 0, 1, 0}},
         "The graph is inconsistent: the edge from \"a0\" to \"a1\" has a production of 0."},
        {"consumption",
         {{1, 0, 3, 0, 0}},
         "The graph is inconsistent: the edge from \"a1\" to \"a0\" has a consumption of 0."},
        // Both ends already have their rates when the edge is reached, and
        // 0 · q balances 0 · q.
        {"both, parallel to a good edge",
         {{0, 1, 1, 1, 0}, {0, 1, 0, 0, 0}},
         "The graph is inconsistent: the edge from \"a0\" to \"a1\" has a production of 0."},
        {"a self-loop",
         {{0, 0, 0, 0, 1}},
         "The graph is inconsistent: the edge from \"a0\" to \"a0\" has a production of 0."},
    };
    for (const auto& [name, edges, message] : cases) {
        SCOPED_TRACE(name);
        RateGraph rated = rateGraph(2);
        for (const EdgeSpec& edge : edges)
            rated.edge(edge.source, edge.target, edge.production, edge.consumption, edge.delay);
        try {
            schedule(rated);
            ADD_FAILURE() << "scheduled";
        } catch (const orvogen::SDFZeroRate& refusal) {
            // The expected message is a std::string, so this compares the text and not two
            // addresses.
            EXPECT_EQ(refusal.what(), message);
        }
    }
    // Vertices without actors are named by their index.
    RateGraph unnamed = withoutActors(2);
    // The positions 0 and 1 carry the indices 100 and 103, and these appear in the message.
    unnamed.edge(0, 1, 1, 0);
    EXPECT_THAT(
        [&] { schedule(unnamed); },
        ::testing::ThrowsMessage<orvogen::SDFInconsistentGraph>(::testing::StrEq(
            "The graph is inconsistent: the edge from vertex 100 to vertex 103 has a consumption of 0.")));
}

TEST_F(SDFValidSchedulerTest, CountsBeyond32BitsAreExactAndBeyond64BitsRefused) {
    const std::string overflow =
        "The graph cannot be scheduled: its repetition or token counts exceed 64 bits.";
    // Each edge doubles the count: 2^40 firings of the last actor, far more
    // than one period may take, so only the counts are found.
    RateGraph doubling = withoutActors(41);
    for (std::size_t v = 0; v < 40; ++v)
        doubling.edge(v, v + 1, 2, 1);
    // The counts are asked for without a schedule, so no limit on firings applies to them.
    const auto counted = counts(doubling);
    for (std::size_t v = 0; v <= 40; ++v)
        EXPECT_EQ(counted[v], std::uint64_t{1} << v);
    // The counts fit into 64 bits here, so the refusal is the one for too many firings and not the
    // overflow below.
    EXPECT_THROW(schedule(doubling), orvogen::SDFTooManyFirings);

    // 2^64 firings; then 2^62 firings of 4 tokens each.
    RateGraph tooMany = withoutActors(65);
    // 64 doublings bring the last actor to 2^64, the first count that does not fit.
    for (std::size_t v = 0; v < 64; ++v)
        tooMany.edge(v, v + 1, 2, 1);
    RateGraph tooManyTokens = withoutActors(64);
    for (std::size_t v = 0; v < 62; ++v)
        tooManyTokens.edge(v, v + 1, 2, 1);
    // Equal rates leave the last actor at 2^62 firings, which fits; only the tokens moved in a
    // period, 2^62 * 4 = 2^64, are too many.
    tooManyTokens.edge(62, 63, 4, 4);
    for (const RateGraph* refused : {&tooMany, &tooManyTokens})
        EXPECT_THAT([&] { schedule(*refused); },
                    ::testing::ThrowsMessage<orvogen::SDFScheduleOverflow>(::testing::StrEq(overflow)));
}

struct FiringsCase {
    const char* name;
    // The productions of a chain a0 -> a1 -> ..., each edge taking one token per firing.
    std::vector<std::uint32_t> productions;
    // The project's setting of the limit; none when empty.
    const char* setting;
    // Empty when the period is scheduled.
    std::string refusal;
};

// Takes the numbers as text, so that an expectation shows the exact digits the message must have.
std::string tooMany(const std::string& firings, const std::string& limit) {
    return "The subprogram \"Main\" cannot be scheduled: one period would take " + firings +
           " firings, more than the limit of " + limit + " (project setting \"maximumFirings\").";
}

// A period of more firings than a schedule may hold is refused, before
// anything is built; the refusal is the subprogram's reason for having no
// schedule and says how many firings the period needs. The limit is the
// project's setting, by default a million. A chain fires each actor in one
// run, so even a large count is quickly scheduled.
TEST_F(SDFValidSchedulerTest, APeriodOfMoreFiringsThanTheLimitIsRefused) {
    // The cases spell the default out as 1000000 in their messages and productions, so a change of
    // the constant has to stop here first.
    static_assert(SDFValidScheduler::defaultMaximumFirings == 1000000);
    // The first actor fires once and each later one as often as the productions before it multiply
    // to. {999999} therefore takes 1 + 999999 = 1000000 firings, and {65536, 65536} takes 1 +
    // 65536 + 4294967296 = 4295032833. The sum is what the limit applies to, not the largest
    // count.
    const std::vector<FiringsCase> cases = {
        {"at the limit", {999999}, "", ""},
        {"one over the limit", {1000000}, "", tooMany("1000001", "1000000")},
        {"beyond 32 bits", {65536, 65536}, "", tooMany("4295032833", "1000000")},
        {"the largest rate", {4294967295u}, "", tooMany("4294967296", "1000000")},
        {"beyond 64 bits",
         {4294967295u, 4294967295u, 4294967295u},
         "",
         "The graph cannot be scheduled: its repetition or token counts exceed 64 bits."},
        {"over a raised limit", {2000000}, "2000000", tooMany("2000001", "2000000")},
        {"within a raised limit", {1999999}, "2000000", ""},
        {"within a lowered limit", {9}, "10", ""},
        {"over a lowered limit", {10}, "10", tooMany("11", "10")},
    };
    for (const FiringsCase& firings : cases) {
        // Written in every round, as the cases share one project and would otherwise inherit the
        // limit of the case before.
        auto& generic = project->settings()->getChildren(orvogen::model::ProjectSettings::GENERIC);
        generic.setValue(SDFValidScheduler::maximumFiringsSetting, firings.setting);
        SCOPED_TRACE(firings.name);
        std::vector<std::shared_ptr<Actor>> chain;
        // A chain has one actor more than it has edges, hence the <= here and the < below.
        for (std::size_t position = 0; position <= firings.productions.size(); ++position) {
            chain.push_back(
                make(variantOf(gainType, "gain"), util::XmlString("a" + std::to_string(position))));
            graph->addActor(chain.back());
        }
        for (std::size_t position = 0; position < firings.productions.size(); ++position)
            graph->addEdge(chain[position], chain[position + 1], chain[position]->getOutConnector("y"),
                           chain[position + 1]->getInConnector("a"), firings.productions[position], 1, 0);
        // Nothing calls the scheduler directly: the subprogram is asked for its reason, and an
        // empty text means that it has a schedule.
        EXPECT_EQ(model->getUnschedulableReason(), firings.refusal);
        // A refused subprogram counts as empty, a scheduled one does not.
        EXPECT_EQ(model->isEmpty(), !firings.refusal.empty());
        // Clears the graph for the next case; actors left behind would be scheduled along with the
        // next chain and add to its firings.
        for (const auto& actor : chain)
            graph->removeActor(actor);
    }
}

// A setting that is no count of firings leaves the default, and says so.
TEST_F(SDFValidSchedulerTest, ALimitSettingThatIsNoCountKeepsTheDefault) {
    project->settings()
        ->getChildren(orvogen::model::ProjectSettings::GENERIC)
        .setValue(SDFValidScheduler::maximumFiringsSetting, "many");
    // Has to exist before the subprogram is asked for its reason below, so that a warning given on
    // the way is caught.
    const CapturedLog log;
    const auto a0 = make(variantOf(gainType, "gain"), util::XmlString("a0"));
    const auto a1 = make(variantOf(gainType, "gain"), util::XmlString("a1"));
    graph->addActor(a0);
    graph->addActor(a1);
    // Takes 1 + 1000000 firings, just over the default, so the refusal itself proves which limit
    // was in force.
    graph->addEdge(a0, a1, a0->getOutConnector("y"), a1->getInConnector("a"), 1000000, 1, 0);
    EXPECT_EQ(model->getUnschedulableReason(), tooMany("1000001", "1000000"));
    // Looks for this one complaint among whatever else has been logged.
    EXPECT_THAT(
        log.complaints(),
        ::testing::Contains("Warning: The project setting \"maximumFirings\" holds \"many\", which is no "
                            "count of firings: the limit stays 1000000."));
}

TEST_F(SDFValidSchedulerTest, RepetitionVectorsMatchTheNullSpaceOfTheTopologyMatrix) {
    // The fixed seed makes a failing round repeatable. The standard leaves the distributions'
    // results to the library, so the graphs may differ between platforms; the expectations are
    // worked out from the edges and hold for either.
    std::mt19937 random(20240611);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const std::size_t size = 1 + random() % 9;
        std::vector<EdgeSpec> edges = randomConsistentEdges(random, size, random() % 6, false);
        // Every third graph gets one rate disturbed; it stays consistent only
        // when no cycle of the undirected graph runs through that edge.
        if (round % 3 == 0 && !edges.empty())
            edges[random() % edges.size()].production *= 2 + random() % 2;
        // Built only after the disturbance, so that the scheduler and the solver see the same
        // rates.
        RateGraph rated = rateGraph(size);
        for (const EdgeSpec& edge : edges)
            rated.edge(edge.source, edge.target, edge.production, edge.consumption, edge.delay);

        const auto expected = balancedCounts(size, edges);
        if (!expected) {
            // Only the balance is tested, so delays play no part and a graph that would deadlock
            // still has its counts.
            EXPECT_THROW(counts(rated), orvogen::SDFInconsistentGraph);
            continue;
        }
        EXPECT_EQ(counts(rated), *expected);
    }
}

TEST_F(SDFValidSchedulerTest, EverySchedulePassesATokenRunAndOnlyDeadlocksFail) {
    std::mt19937 random(77);
    int deadlocked = 0;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const std::size_t size = 1 + random() % 8;
        // Even rounds give each backward edge the tokens of a whole period, which lets the period
        // complete; only the random delays of the odd rounds can lead to a deadlock.
        const bool randomDelays = round % 2 == 1;
        const std::vector<EdgeSpec> edges = randomConsistentEdges(random, size, random() % 5, randomDelays);
        RateGraph rated = rateGraph(size);
        for (const EdgeSpec& edge : edges)
            rated.edge(edge.source, edge.target, edge.production, edge.consumption, edge.delay);
        // Taken without a check, since these edges are made to balance and are not disturbed
        // afterwards.
        const std::vector<std::uint64_t> expected = *balancedCounts(size, edges);

        // Firing whatever is ready is enough to decide this: in such a graph one actor's firing
        // never takes tokens from another, so the order cannot cause a deadlock.
        if (!live(size, edges, expected)) {
            ++deadlocked;
            EXPECT_THROW(schedule(rated), orvogen::SDFInconsistentGraph);
            continue;
        }
        const auto root = schedule(rated);
        TokenRun run(actors(size), edges);
        // Stops the test on failure, as the token counts of a run broken off halfway say nothing
        // about the period.
        ASSERT_TRUE(run.run(*root));
        EXPECT_TRUE(run.completesPeriod(expected));
    }
    // Guards the test itself: without enough deadlocks among the random graphs, the refusal above
    // would hardly be tested.
    EXPECT_GT(deadlocked, 10);
}

TEST_F(SDFValidSchedulerTest, AViewIsScheduledAlone) {
    // a0 -> a1 -> a2 -> a3 with a3 left out of the view: a3's rate stays
    // untouched and its edge does not count.
    RateGraph rated = rateGraph(4);
    // Without a3 the smallest counts are 2, 1 and 3. If the last edge counted, 3 tokens would have
    // to be a multiple of 5, and the counts would grow to 10, 5 and 15.
    rated.edge(0, 1, 1, 2).edge(1, 2, 3, 1).edge(2, 3, 1, 5);
    const std::set<std::uint32_t> chosen = {RateGraph::index(0), RateGraph::index(1), RateGraph::index(2)};
    const util::graph::filter::WholeGraphFilterPredicate whole;
    // The predicate is given the addresses of the graph and the set, so both must outlive the
    // view.
    const util::graph::filter::VertexSubsetPredicate subset(&rated.graph(), &chosen);
    const auto view = util::graph::filter::makeView(rated.graph(), whole, subset);

    // The 7 is an arbitrary mark on the vertex outside the view; it must come through unchanged.
    SDFRateMap rates{{RateGraph::index(3), 7}};
    SDFValidScheduler::repetitionVector(view, rates);
    EXPECT_EQ(rates, (SDFRateMap{{RateGraph::index(0), 2},
                                 {RateGraph::index(1), 1},
                                 {RateGraph::index(2), 3},
                                 {RateGraph::index(3), 7}}));
    EXPECT_EQ(runs(*SDFValidScheduler::validSchedule(&m_program, view)), (Runs{{0, 2}, {1, 1}, {2, 3}}));
}

TEST_F(SDFValidSchedulerTest, PropagationFollowsOutEdgesBeforeInEdgesDepthFirst) {
    // From a0: out-edge to a1 first (rate 2), then a1's in-edge from a2
    // (rate 2·3/1), then a0's in-edge from a3, already reached through a2.
    // The balance check, not the propagation, finds the cycle's conflict.
    RateGraph rated = rateGraph(4);
    rated.edge(0, 1, 2, 1).edge(2, 1, 1, 3).edge(3, 0, 1, 1).edge(2, 3, 5, 7);
    const util::graph::filter::WholeGraphFilterPredicate whole;
    const auto view = util::graph::filter::makeView(rated.graph(), whole, whole);
    SDFRateMap rates;
    SDFValidScheduler::propagateRate(view, rates, rated.vertex(0), 1);
    // The propagation leaves plain fractions relative to the start: a2 has 6, and its edge to a3
    // gives 6 * 5 / 7 = 30/7. Nothing is scaled to whole numbers yet.
    EXPECT_EQ(rates, (SDFRateMap{{RateGraph::index(0), 1},
                                 {RateGraph::index(1), 2},
                                 {RateGraph::index(2), 6},
                                 {RateGraph::index(3), orvogen::sdf::SDFRate(30, 7)}}));
    // The edge from a3 to a0 would need equal rates at both ends, but they are 30/7 and 1.
    EXPECT_THROW(SDFValidScheduler::repetitionVector(view, rates), orvogen::SDFInconsistentGraph);
}

TEST_F(SDFValidSchedulerTest, AnEdgeRemovedAndAddedAgainComesLastInItsEndsLists) {
    const util::graph::filter::WholeGraphFilterPredicate whole;
    {
        SCOPED_TRACE("out-edges: the targets of a source are queued in the order of its list");
        RateGraph rated = rateGraph(3);
        // The list of a0 now reads a2, a1. Taking the targets by vertex number instead would fire
        // a1 first.
        rated.edge(0, 1, 1, 1).edge(0, 2, 1, 1).removeEdges(0, 1).edge(0, 1, 1, 1);
        EXPECT_EQ(runs(*schedule(rated)), (Runs{{0, 1}, {2, 1}, {1, 1}}));
    }
    {
        // a0's in-edges are a2 -> a0, then a1 -> a0: the propagation
        // reaches a1 through a2 (rate 1/3) before a1's own edge (1/2).
        SCOPED_TRACE("in-edges: the propagation follows a target's list");
        RateGraph rated = rateGraph(3);
        // The rates contradict each other on purpose: in a consistent graph each path to a1 gives
        // the same rate, and the order of the walk could not be seen.
        rated.edge(1, 0, 2, 1).edge(2, 0, 1, 1).edge(2, 1, 1, 3).removeEdges(1, 0).edge(1, 0, 2, 1);
        SDFRateMap rates;
        SDFValidScheduler::propagateRate(util::graph::filter::makeView(rated.graph(), whole, whole), rates,
                                         rated.vertex(0), 1);
        EXPECT_EQ(rates, (SDFRateMap{{RateGraph::index(0), 1},
                                     {RateGraph::index(1), orvogen::sdf::SDFRate(1, 3)},
                                     {RateGraph::index(2), 1}}));
    }
}

TEST_F(SDFValidSchedulerTest, AChainOfAHundredThousandActorsIsScheduledEitherWay) {
    // Forwards, propagation runs along out-edges; backwards, along in-edges.
    for (const bool backwards : {false, true}) {
        SCOPED_TRACE(backwards);
        // Long enough that a walk with one nested call per actor would risk running out of stack.
        constexpr std::size_t length = 100000;
        RateGraph chain = withoutActors(length);
        for (std::size_t v = 0; v + 1 < length; ++v) {
            // Alternating the rates makes the counts go 1, 2, 1, 2 along the chain; a steady ratio
            // of 2 would pass 64 bits after 64 edges.
            const bool up = v % 2 == 0;
            if (backwards)
                chain.edge(v + 1, v, up ? 1 : 2, up ? 2 : 1);
            else
                chain.edge(v, v + 1, up ? 2 : 1, up ? 1 : 2);
        }
        SDFRateMap rates;
        SDFValidScheduler::repetitionVector(chain.graph(), rates);
        for (std::size_t v = 0; v < length; ++v)
            ASSERT_EQ(rates.at(RateGraph::index(v)), orvogen::sdf::SDFRate(v % 2 == 0 ? 1 : 2));
        const auto root = schedule(chain);
        // One leaf per actor: each fires all it has to in a single run.
        ASSERT_EQ(root->getChildren().size(), length);
        std::uint64_t firings = 0;
        // These vertices have no actors to tell the leaves apart, so only the sum is checked:
        // 50000 pairs of 1 + 2 firings make 150000, well below the default limit.
        for (const auto& leaf : root->getChildren())
            firings += leaf->getCount();
        EXPECT_EQ(firings, length / 2 * 3);
    }
}

TEST_F(SDFValidSchedulerTest, TheEntryPointSchedulesTheWholeGraphForItsSubprogram) {
    SDFValidScheduler scheduler;
    // A graph without actors gives a null pointer and no exception, so a caller has to check the
    // result.
    EXPECT_FALSE(scheduler.schedule(graph));

    const auto made = actors(2);
    for (const auto& actor : made)
        graph->addActor(actor);
    graph->addEdge(made[0], made[1], made[0]->getOutConnector("y"), made[1]->getInConnector("a"), 2, 3, 0);
    const auto root = scheduler.schedule(graph);
    ASSERT_TRUE(root);
    // Here the caller names no program; the root gets the subprogram that the graph belongs to.
    EXPECT_EQ(root->getParentProgram(), model.get());
    EXPECT_EQ(runs(*root), (Runs{{0, 3}, {1, 2}}));
    EXPECT_EQ(root->getChildren()[0]->getParentProgram(), model.get());
    EXPECT_EQ(root->getChildren()[0]->getProgramRef(), made[0]);
}

} // namespace
