/*
 * Runs a debugging session against a scripted test board and checks what it asks of the board, how
 * long it sleeps and what it logs. Creating the session already performs the whole start: connect,
 * compare program identifiers, run the target. A test therefore arranges the board or the project
 * settings first, then creates the session, then compares the recorded calls. Releasing the
 * session terminates the target and disconnects. Time comes from a manual clock, so the retries
 * cost no real waiting.
 */
#include "orvogen/sim/session/DebuggingSession.h"

#include "DebuggerTestSupport.h"
#include "ProgramSessionTestSupport.h"
#include "orvogen/gen/build/CodegenSettings.h"
#include "orvogen/gen/session/RemoteSession.h"
#include "testing/CapturedLog.h"
#include "util/Exception.h"

#include <cstdio>
#include <functional>

namespace {

using namespace program_testing;
using debugger_testing::RegisteredTestDebugger;
using orvogen::sim::session::DebuggingSession;
using Lines = std::vector<std::string>;

// A project with the global variable "g" and a program of a pass block, set up
// for debugging with the test debugger, whose board runs the program of the
// project's last code generation.
class DebuggingSessionTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        m_debugger = std::make_unique<RegisteredTestDebugger>();
        testBlock("ZEB GmbH Global Variable Reader", {}, {{"value", int16}});
        project->addGlobalVariable("g", int16);
        passing = add(pass, "pass");
        project->addSDFModel(model);
        project->settings()->setValue(orvogen::model::ProjectSettings::DEBUGGER, "modbus-vesk");
        project->setRemoteSession(remote);
        // The board reports the identifier of the generated program, so the identifier check
        // passes unless a test changes this value.
        board().programId = remote->getProgramId();
    }
    void TearDown() override {
        // Released before the base fixture is torn down, the reverse of the order in SetUp.
        m_debugger.reset();
        ProgramFixture::TearDown();
    }

    TestDebuggerBoard& board() const { return m_debugger->board(); }
    // Each call makes a new session and with it a new start on the board. The shared clock lets
    // sleptSeconds see the sleeps of that start.
    std::shared_ptr<DebuggingSession> create() const { return DebuggingSession::create(project, clock); }
    // Whole seconds the construction slept.
    unsigned long long sleptSeconds() const { return (clock->now() - m_start) / 1'000'000; }
    // The message of the exception that construction throws; empty when it throws none.
    std::string failure() const {
        try {
            // The session is not kept: if construction succeeds, it is released at once, which
            // also ends the target and the connection.
            create();
        } catch (const util::Exception& error) {
            return error.what();
        }
        return std::string();
    }
    // Must be called before the session is created, because the identifiers are compared during
    // construction. The setting lives among the code generation settings, not at the top level of
    // the project settings.
    void ignoreProgramId() const {
        project->settings()
            ->getChildren(orvogen::model::ProjectSettings::CODEGEN)
            .setValue(orvogen::gen::build::CodegenSettings::IGNORE_PRG_ID, "true");
    }

    const std::shared_ptr<orvogen::gen::session::RemoteSession> remote =
        orvogen::gen::session::RemoteSession::create(2);
    const std::shared_ptr<orvogen::sim::ManualClock> clock = std::make_shared<orvogen::sim::ManualClock>();
    std::shared_ptr<Actor> passing;
    testing_support::CapturedLog log;

private:
    std::unique_ptr<RegisteredTestDebugger> m_debugger;
    // Initialized from the clock, so it has to stay declared after it: members are initialized in
    // order of declaration. The clock counts microseconds, and sleptSeconds divides the difference
    // by 1,000,000, rounding down.
    const unsigned long long m_start = clock->now();
};

TEST_F(DebuggingSessionTest, ConnectsAtTheFourthAttemptAfterThreeSleepsAndStartsTheTarget) {
    // Attempts one to three fail and are each followed by a sleep of one second; the fourth
    // succeeds and goes straight on to the identifier, hence four connects but three seconds.
    board().connectFailures = 3;
    const auto session = create();
    EXPECT_EQ(sleptSeconds(), 3u);
    EXPECT_EQ(board().takeCalls(),
              (Lines{"connect", "connect", "connect", "connect", "getProgramId", "runTarget"}));
    EXPECT_TRUE(log.complaints().empty());
    ASSERT_TRUE(session->getDebuggerHandle());
    EXPECT_NE(session->getDebuggerHandle()->getDebugger(), nullptr);
}

// A start that fails: what the board or the project does, the message, what
// the board was asked and how many seconds were slept.
struct Failure {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* title;
    // Runs after SetUp and before the session is created, so it can override the working defaults
    // of the fixture.
    std::function<void(TestDebuggerBoard&, orvogen::model::Project&)> arrange;
    std::string message;
    Lines calls;
    unsigned long long sleeps;
};

class DebuggingSessionFailure : public DebuggingSessionTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(DebuggingSessionFailure, ThrowsAndLeavesNothingConnected) {
    GetParam().arrange(board(), *project);
    EXPECT_EQ(failure(), GetParam().message);
    EXPECT_EQ(board().takeCalls(), GetParam().calls);
    EXPECT_EQ(sleptSeconds(), GetParam().sleeps);
    EXPECT_TRUE(log.complaints().empty());
}

// Builds a list of the same call made a number of times, followed by the tail: ten times "connect"
// with the tail "disconnect" gives eleven entries.
Lines repeated(const std::string& call, int times, Lines tail) {
    Lines calls(static_cast<std::size_t>(times), call);
    calls.insert(calls.end(), tail.begin(), tail.end());
    return calls;
}

// Expects a single connect however often the identifier is asked for: once connected, only the
// query is repeated. Ten attempts give twelve calls, counting the connect and the final
// disconnect.
Lines connectedAttempts(int times) {
    Lines calls{"connect"};
    for (int attempt = 0; attempt < times; ++attempt)
        calls.push_back("getProgramId");
    calls.push_back("disconnect");
    return calls;
}

// The start gives up after ten attempts and sleeps after each of them, the last included, so both
// retry cases take ten seconds. The 1000 connect failures merely exceed those ten attempts.
// Disconnect is called even if no connect succeeded. A target that does not start is not retried.
// The last three cases fail before the board is asked anything, which is why their call lists are
// empty.
INSTANTIATE_TEST_SUITE_P(
    DebuggingSession, DebuggingSessionFailure,
    ::testing::Values(
        Failure{"BoardNeverConnects",
                [](TestDebuggerBoard& board, orvogen::model::Project&) { board.connectFailures = 1000; },
                "Unable to retrieve program identifier!", repeated("connect", 10, {"disconnect"}), 10},
        Failure{"BoardNeverAnswers",
                [](TestDebuggerBoard& board, orvogen::model::Project&) { board.answersProgramId = false; },
                "Unable to retrieve program identifier!", connectedAttempts(10), 10},
        Failure{"TargetDoesNotStart",
                [](TestDebuggerBoard& board, orvogen::model::Project&) { board.runSucceeds = false; },
                "Error running target", Lines{"connect", "getProgramId", "runTarget", "disconnect"}, 0},
        Failure{"NoDebuggerConfigured",
                [](TestDebuggerBoard&, orvogen::model::Project& project) {
                    project.settings()->setValue(orvogen::model::ProjectSettings::DEBUGGER, "");
                },
                "Debugger could not be found.", Lines{}, 0},
        Failure{"UnknownDebugger",
                [](TestDebuggerBoard&, orvogen::model::Project& project) {
                    project.settings()->setValue(orvogen::model::ProjectSettings::DEBUGGER, "other");
                },
                "Debugger could not be found.", Lines{}, 0},
        Failure{
            "NothingGenerated",
            [](TestDebuggerBoard&, orvogen::model::Project& project) { project.setRemoteSession(nullptr); },
            "Remote session not available.", Lines{}, 0}),
    [](const ::testing::TestParamInfo<Failure>& info) { return std::string(info.param.title); });

TEST_F(DebuggingSessionTest, FindsNoDebuggerForAProjectWithoutTheSetting) {
    try {
        // Uses a fresh project instead of the fixture's, so the debugger setting was never
        // written. The fixture's board is still registered and must stay untouched.
        DebuggingSession::create(orvogen::model::Project::create(), clock);
        FAIL() << "no exception";
    } catch (const util::Exception& error) {
        EXPECT_STREQ(error.what(), "Debugger could not be found.");
    }
    EXPECT_EQ(board().takeCalls(), Lines{});
}

TEST_F(DebuggingSessionTest, RefusesAnotherProgramNamingBothIdentifiersInHex) {
    board().programId = 0xff;
    // The finished text stays below 100 characters even with eight hex digits, so snprintf does
    // not cut it.
    char expected[120];
    std::snprintf(expected, sizeof expected,
                  "Target program is not the one currently beging debugged (expected 0x%x, but got 0xff)!",
                  remote->getProgramId());
    EXPECT_EQ(failure(), expected);
    // A wrong identifier is final: it is asked for once, without a retry, and the target is never
    // run before the connection is closed.
    EXPECT_EQ(board().takeCalls(), (Lines{"connect", "getProgramId", "disconnect"}));
}

TEST_F(DebuggingSessionTest, DebugsAnotherProgramWithAWarningWhenAskedTo) {
    // Flipping the lowest bit yields a different identifier whatever the generated one is: 6
    // becomes 7 and 7 becomes 6.
    board().programId = remote->getProgramId() ^ 1u;
    ignoreProgramId();
    const auto session = create();
    EXPECT_EQ(log.complaints(), Lines{"Warning: Program ID does not match. Ignoring at your request."});
    EXPECT_EQ(board().takeCalls(), (Lines{"connect", "getProgramId", "runTarget"}));
}

TEST_F(DebuggingSessionTest, EndsTheTargetAndTheConnectionWhenReleased) {
    auto session = create();
    // Taking the calls also clears them, so the calls of the start do not show up in the
    // comparison below.
    board().takeCalls();
    session.reset();
    EXPECT_EQ(board().takeCalls(), (Lines{"terminateTarget", "disconnect"}));
    EXPECT_TRUE(log.complaints().empty());
}

TEST_F(DebuggingSessionTest, LogsFailuresToEndTheTargetAndTheConnectionAndGoesOn) {
    auto session = create();
    // Set only after the start has succeeded. The disconnect must still be tried after terminating
    // has failed, and both failures end up in the log, in that order, instead of leaving the
    // release as exceptions.
    board().terminateSucceeds = false;
    board().disconnectSucceeds = false;
    board().takeCalls();
    session.reset();
    EXPECT_EQ(board().takeCalls(), (Lines{"terminateTarget", "disconnect"}));
    EXPECT_EQ(log.complaints(),
              (Lines{"Error: Error terminating target!", "Error: Error shutting down debugger connection!"}));
}

TEST_F(DebuggingSessionTest, RecordsEachWrittenVariableOnceUntilTaken) {
    const auto session = create();
    const auto g = project->globalVariableByName("g");
    const auto x = passing->getInConnector("x");
    // The variable g is written twice and x once, yet the result below holds just g and x: the
    // second write to g adds no further entry.
    EXPECT_TRUE(session->write(g.get(), Variant(static_cast<std::int16_t>(1)), nullptr));
    EXPECT_TRUE(session->write(x.get(), Variant(static_cast<std::int16_t>(2)), nullptr));
    EXPECT_TRUE(session->write(g.get(), Variant(static_cast<std::int16_t>(3)), nullptr));

    // A block of a program the project does not hold has no session.
    const auto other = orvogen::sdf::Model::create(project.get(), "Other");
    const auto stray =
        other->getSDFGraph()->addVertex(pass->getId(), "stray", &device, variantOf(pass, "variant")->getId());
    // The refused write must not be recorded either, so the stray connector is missing from the
    // variables taken below.
    EXPECT_FALSE(
        session->write(stray->getInConnector("x").get(), Variant(static_cast<std::int16_t>(4)), nullptr));

    DebuggingSession::WrittenVariables taken;
    session->takeWrittenVariables(taken);
    EXPECT_EQ(taken, (DebuggingSession::WrittenVariables{g, x}));
    DebuggingSession::WrittenVariables again;
    // The first call handed the record over and emptied it, so without a new write there is
    // nothing left to take.
    session->takeWrittenVariables(again);
    EXPECT_TRUE(again.empty());
}

} // namespace
