#include "ProgramSessionTestSupport.h"
#include "orvogen/sdf/Port.h"
#include "orvogen/sdf/SDFScheduleNode.h"

#include <cstdint>

namespace {

using namespace program_testing;
using orvogen::sdf::sim::session::PortExecutionSession;

// A chain of three blocks added last to first, so that the schedule fires
// them in the other order than the graph holds them.
class SessionLayoutTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        last = add(pass, "last");
        middle = add(pass, "middle");
        first = add(counter, "first");
        connect(first, middle, "x");
        connect(middle, last, "x");
        startSession();
    }

    std::shared_ptr<PortExecutionSession> portOf(const std::shared_ptr<Actor>& producer) const {
        return session->getPortSession(
            session->getPortMappingSession()->findPort(producer->getOutConnector("y")));
    }

    static std::uintptr_t address(const void* object) { return reinterpret_cast<std::uintptr_t>(object); }

    // The actors of the schedule's leaves, in the order a period fires them.
    static void appendFirings(const orvogen::sdf::SDFScheduleNode& node,
                              std::vector<std::shared_ptr<Actor>>& fired) {
        if (const std::shared_ptr<Actor> actor = node.getActor()) {
            fired.push_back(actor);
            return;
        }
        for (const auto& child : node.getChildren())
            appendFirings(*child, fired);
    }

    std::shared_ptr<Actor> last;
    std::shared_ptr<Actor> middle;
    std::shared_ptr<Actor> first;
};

TEST_F(SessionLayoutTest, APeriodWalksTheSessionsAndRecordsOfItsFiringsInOneDirection) {
    std::vector<std::shared_ptr<Actor>> fired;
    appendFirings(*model->getSchedule(), fired);
    ASSERT_EQ(fired, (std::vector<std::shared_ptr<Actor>>{first, middle, last}));

    // Each block's session, its variable sessions, then the session of the
    // port its output feeds, before the next block's.
    std::vector<std::uintptr_t> sessions;
    std::vector<std::uintptr_t> records;
    for (const std::shared_ptr<Actor>& actor : fired) {
        sessions.push_back(address(of(actor).get()));
        for (const VariableSession& variable : of(actor)->variables())
            sessions.push_back(address(&variable));
        if (const auto port = portOf(actor))
            sessions.push_back(address(port.get()));
        records.push_back(address(session->getFiring(*actor)));
    }
    EXPECT_TRUE(std::is_sorted(sessions.begin(), sessions.end()));
    EXPECT_TRUE(std::is_sorted(records.begin(), records.end()));
}

TEST_F(SessionLayoutTest, SessionsKeptBySomeoneOutliveTheProgramSession) {
    run(3);
    const std::shared_ptr<ActorExecutionSession> kept = of(middle);
    const int passed = kept->readOutput("y").toInt32();
    ASSERT_NE(passed, 0);
    const std::shared_ptr<VariableSession> value = kept->getOutputSession("y");
    const std::shared_ptr<PortExecutionSession> port = portOf(middle);
    stop();
    owner->program = nullptr;
    session.reset();

    EXPECT_EQ(kept->readOutput("y").toInt32(), passed);
    value->write(Variant(7));
    EXPECT_EQ(kept->readOutput("y").toInt32(), 7);
    port->pop();
    port->push(Variant(5));
    EXPECT_EQ(port->front().toInt32(), 5);
}

} // namespace
