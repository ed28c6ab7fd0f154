/*
 * Checks how the edges of a scheduled graph are given ports, the buffers that hold their tokens,
 * and how a session records which edge or connector has which port. The first tests drive the
 * session alone. The others build a graph, let the generator visit the model and read the ports
 * back from the session by edge identifier or by connector. Edges must be in place, and so
 * scheduled, before allocate() is called. Ports of connectors without an edge are entered under
 * the identifier 0.
 */
#include "GraphTestSupport.h"
#include "orvogen/sdf/Port.h"
#include "orvogen/sdf/gen/PortAllocationGenerator.h"
#include "orvogen/sdf/gen/session/PortMappingSession.h"

namespace {

using namespace graph_testing;
using orvogen::sdf::Port;
using orvogen::sdf::gen::PortAllocationGenerator;
using orvogen::sdf::gen::session::PortMappingSession;

// Each call makes a distinct port, so comparing pointers shows which entry the session returned.
std::shared_ptr<Port> newPort() {
    return Port::create(nullptr, 1);
}

TEST(PortMappingSessionTest, FirstEntryOfAnEdgeStays) {
    const auto session = PortMappingSession::create();
    const auto connector = std::shared_ptr<orvogen::sdf::Connector>();
    const auto first = newPort();
    session->addPort(7, connector, first);
    // A second entry under an identifier other than 0 is dropped: the port added first stays and
    // the session still has one entry.
    session->addPort(7, connector, newPort());
    EXPECT_EQ(session->getPort(7), first);
    EXPECT_EQ(std::distance(session->begin(), session->end()), 1);
}

TEST(PortMappingSessionTest, EntriesWithoutEdgeRepeatAndGoOneAtATime) {
    const auto session = PortMappingSession::create();
    const auto first = newPort();
    const auto second = newPort();
    const auto third = newPort();
    // The entry with the largest identifier goes in first on purpose: the lookups below show that
    // entries are ordered by identifier and not by the time they were added.
    session->addPort(3, nullptr, third);
    session->addPort(0, nullptr, first);
    session->addPort(0, nullptr, second);
    // All three entries have a null connector, so the search returns the first in order, which is
    // the older one under 0.
    EXPECT_EQ(session->findPort(nullptr), first);
    // Takes away only the first entry under 0; the second one moves up and is found next.
    session->removePort(0);
    EXPECT_EQ(session->getPort(0), second);
    EXPECT_EQ(session->getPort(3), third);
    EXPECT_EQ(session->findPort(nullptr), second);
    // Removing an identifier that has no entry changes nothing, so two entries remain.
    session->removePort(5);
    EXPECT_EQ(std::distance(session->begin(), session->end()), 2);
    session->removePort(0);
    EXPECT_EQ(session->findPort(nullptr), third);
    session->removePort(3);
    EXPECT_FALSE(session->findPort(nullptr));
}

TEST(PortMappingSessionTest, EmptySessionFindsNothing) {
    const auto session = PortMappingSession::create();
    EXPECT_FALSE(session->getPort(1));
    EXPECT_FALSE(session->findPort(nullptr));
}

// Runs the generator on the fixture's model. The session is made anew for each test but is shared
// by all allocate() calls within one, so entries of an earlier call are still there in the next.
class PortAllocationTest : public GraphFixture {
protected:
    std::shared_ptr<PortMappingSession> allocate(unsigned serviceLevel = 0) {
        PortAllocationGenerator generator(session, serviceLevel);
        model->acceptGenerator(generator);
        return session;
    }
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(session->begin(), session->end()));
    }

    // The schedule made for the graph as it was; rates changed since announce
    // nothing, so it stays.
    SDFGraph::Edge edge(const SDFGraph::EdgeId& id) const { return graph->getEdge(id); }

    const std::shared_ptr<PortMappingSession> session = PortMappingSession::create();
};

// The rates and initial tokens of one edge, with the port size expected for them.
struct EdgeCase {
    unsigned production;
    unsigned consumption;
    unsigned delay;
    unsigned count;
};

class PortSizeTest : public PortAllocationTest, public ::testing::WithParamInterface<EdgeCase> {};

// The size is the most tokens the edge holds at once in the period: the
// producer fires first here, so its tokens join the delayed ones (production
// 2, consumption 3, delay 1: three firings before the first read hold 7).
TEST_P(PortSizeTest, PortHoldsTheMostTokensPresentAtOnce) {
    const auto from = add(source, "from");
    const auto to = add(sink, "to");
    const EdgeCase& c = GetParam();
    const auto id = graph->addEdge(from, to, from->getOutConnector("y"), to->getInConnector("x"),
                                   c.production, c.consumption, c.delay);
    // Without a schedule no ports are made, so an edge that could not be scheduled is reported
    // here and not as a missing port.
    ASSERT_TRUE(model->getSchedule());
    allocate();
    const auto port = session->getPort(id.value());
    ASSERT_TRUE(port);
    EXPECT_EQ(port->getCount(), c.count);
    EXPECT_EQ(port->getType(), from->getOutConnector("y")->getType());
    EXPECT_TRUE(port->getValue().isEmpty());
}

// The size is the initial tokens plus all that the producer adds before the first read: 3 initial
// and 1 produced give 4, and a single firing that produces 3 gives 3 even though they are read one
// by one.
INSTANTIATE_TEST_SUITE_P(Edges, PortSizeTest,
                         ::testing::Values(EdgeCase{1, 1, 0, 1}, EdgeCase{1, 1, 3, 4}, EdgeCase{2, 3, 1, 7},
                                           EdgeCase{3, 1, 0, 3}, EdgeCase{2, 1, 0, 2}));

TEST_F(PortAllocationTest, FeedbackLoopWithOneTokenNeedsOnePlace) {
    const auto a = add(floatOrBool, "a");
    const auto b = add(floatOrBool, "b");
    graph->addEdge(a, b, a->getOutConnector("out"), b->getInConnector("in"));
    // The initial token lies on the way back from b to a. Firing a takes it and firing b puts it
    // back, so this edge holds at most one token and the delay is not added to the production.
    const auto back = graph->addEdge(b, a, b->getOutConnector("out"), a->getInConnector("in"), 1, 1, 1);
    ASSERT_TRUE(model->getSchedule());
    allocate();
    EXPECT_EQ(session->getPort(back.value())->getCount(), 1u);
}

TEST_F(PortAllocationTest, EdgesOfOneOutputShareOnePortSizedByTheFirst) {
    const auto from = add(source, "from");
    const auto near = add(sink, "near");
    const auto far = add(sink, "far");
    // This edge starts with 2 tokens and gains 1 from the firing, which gives the size 3 expected
    // below. The later edge with 5 initial tokens shares the port and does not alter its size.
    const auto first =
        graph->addEdge(from, near, from->getOutConnector("y"), near->getInConnector("x"), 1, 1, 2);
    const auto second =
        graph->addEdge(from, far, from->getOutConnector("y"), far->getInConnector("x"), 1, 1, 5);
    allocate();
    const auto port = session->getPort(first.value());
    EXPECT_EQ(session->getPort(second.value()), port);
    EXPECT_EQ(session->findPort(from->getOutConnector("y")), port);
    EXPECT_EQ(port->getCount(), 3u);
    // One entry for each edge, although both lead to the same port.
    EXPECT_EQ(entries(), 2u);
}

TEST_F(PortAllocationTest, ScheduleReadingMissingTokensIsRejectedLeavingTheSessionAlone) {
    const auto from = add(source, "from");
    const auto to = add(sink, "to");
    const auto id = graph->addEdge(from, to, from->getOutConnector("y"), to->getInConnector("x"));
    // Changing a rate does not reschedule, so the schedule still fires each block once as for
    // rates of 1. One token is produced and two are read, and the second read finds none.
    graph->setConsumption(edge(id), 2);
    try {
        allocate();
        FAIL() << "no underrun";
    } catch (const orvogen::PortBufferUnderrun& underrun) {
        EXPECT_STREQ(underrun.what(), "A read was performed on an empty buffer.");
    }
    // The check fails before anything is entered, so the session does not keep some of the ports.
    EXPECT_EQ(entries(), 0u);
}

TEST_F(PortAllocationTest, ScheduleLeavingTokensBehindIsRejected) {
    const auto from = add(source, "from");
    const auto to = add(sink, "to");
    const auto id = graph->addEdge(from, to, from->getOutConnector("y"), to->getInConnector("x"));
    // The old schedule fires each block once: two tokens are written and one is read. The one left
    // over would pile up with every period, so the schedule is refused.
    graph->setProduction(edge(id), 2);
    try {
        allocate();
        FAIL() << "no inconsistency";
    } catch (const orvogen::SDFInconsistentGraph& inconsistent) {
        EXPECT_STREQ(inconsistent.what(), "The graph is inconsistent.");
    }
    EXPECT_EQ(entries(), 0u);
}

TEST_F(PortAllocationTest, SubprogramWithoutScheduleGetsNoPorts) {
    allocate();
    EXPECT_EQ(entries(), 0u);
}

TEST_F(PortAllocationTest, OnlyDebugLevelGivesUnconnectedConnectorsPorts) {
    const auto from = add(source, "from");
    const auto to = add(sink, "to");
    // A value written to an input that has no edge must reach the port made for it, where it is
    // read back below.
    to->getInConnector("x")->write(Variant(2.5f));
    // Levels 0 and 1 run on the same session as level 2 below, which works because they add
    // nothing to it.
    for (unsigned level : {0u, 1u}) {
        allocate(level);
        EXPECT_EQ(entries(), 0u) << "level " << level;
    }

    allocate(2);
    EXPECT_EQ(entries(), 2u);
    const auto input = session->findPort(to->getInConnector("x"));
    ASSERT_TRUE(input);
    EXPECT_EQ(input->getCount(), 1u);
    EXPECT_EQ(input->getValue().toFloat(), 2.5f);
    // Outputs have them too; the first entry is the first actor's.
    EXPECT_EQ(session->getPort(0), session->findPort(from->getOutConnector("y")));
}

TEST_F(PortAllocationTest, ServiceLevelMapsTheServiceInputToItsFeedingPort) {
    const auto service =
        blockType("HNT Service Interface", {{"default_value", float32}}, {{"value", float32}});
    const auto from = add(source, "from");
    const auto fed = add(service, "fed");
    const auto idle = add(service, "idle");
    // Only "fed" has an edge at its input; "idle" has nothing to be mapped to and must get no
    // entry.
    graph->addEdge(from, fed, from->getOutConnector("y"), fed->getInConnector("default_value"));
    allocate(1);
    EXPECT_EQ(session->findPort(fed->getInConnector("default_value")),
              session->findPort(from->getOutConnector("y")));
    EXPECT_FALSE(session->findPort(idle->getInConnector("default_value")));
    // One entry is for the edge and belongs to the output, the other maps the service input to the
    // same port.
    EXPECT_EQ(entries(), 2u);
}

} // namespace
