// The client against a board whose replies are wrong: truncated, malformed,
// unasked for, or random. Every exchange ends in ready() or closed() within
// the time-out; nothing wrong is taken for an answer.

#include "BootLoaderTestSession.h"

#include <random>

namespace {

using namespace bootloader_testing;

// Two parameterised suites drive the client over a simulated bridge while a board thread answers
// it. The first plays a fixed script: one step acknowledges the sync, the next ones answer the
// operation under test, and the whole list of logged signals must match. The second sends seeded
// random bytes and checks only what has to hold whatever arrives. In both, the board object is
// built before the bridge is opened, because the client's reset already waits for a reply.
constexpr std::uint8_t repliesAck = 0x79;
constexpr std::uint8_t repliesNack = 0x1F;

struct MutatedReplyCase {
    const char* name;
    std::function<bool(BootLoaderInterface&)> operation;
    // The board's script after the sync's ACK.
    std::vector<ScriptedBoard::Step> steps;
    // Compared whole and in order, so an extra signal fails a case just as a missing one does.
    std::vector<std::string> events;
};

class BootLoaderMutatedReply : public BootLoaderSession,
                               public ::testing::WithParamInterface<MutatedReplyCase> {};

TEST_P(BootLoaderMutatedReply, EndsClearly) {
    // This step answers the one-byte sync that reset(true) sends inside openBootloader(), which
    // then clears the log, so its "ready" is not among the expected events.
    std::vector<ScriptedBoard::Step> steps{{1, {repliesAck}}};
    steps.insert(steps.end(), GetParam().steps.begin(), GetParam().steps.end());
    ScriptedBoard script(board, steps);
    openBootloader();
    ASSERT_TRUE(GetParam().operation(client));
    ASSERT_TRUE(finish());
    // The result is ignored on purpose: a case that expects no "timeout" waits the full 800 ms
    // here, which gives a late one the chance to appear and break the comparison below.
    runUntil([this] { return log.has("timeout"); }, stepTimeout + 500ms);
    EXPECT_EQ(log.events(), GetParam().events);
}

// Gives true only to fit the operation signature; how the request went shows in the events alone.
bool repliesVersion(BootLoaderInterface& client) {
    client.getVersion();
    return true;
}

// Asks for one block of 16 bytes, hence "start 1" and, on success, "image 16". The client sends
// this in parts of 2, 5 and 2 bytes, and the scripts answer each part with a step of its own.
bool repliesRead16(BootLoaderInterface& client) {
    return client.readMemory(0x08000000, 16, 1);
}

bool repliesErase(BootLoaderInterface& client) {
    return client.erase();
}

// The ACK comes on top of `count`: repliesData(10) is 11 bytes, the ACK and then 0x40 to 0x49.
Bytes repliesData(std::size_t count) {
    Bytes reply{repliesAck};
    for (std::size_t i = 0; i < count; ++i)
        reply.push_back(std::uint8_t(0x40 + i));
    return reply;
}

const std::vector<std::string> repliesTimedOut{"closed", "timeout"};

// Option bytes are signed, so 0xFF and 0x80 are reported as -1 and -128. Of the 20 data bytes in
// the overlong read only 16 reach the image. In the stray ACK case the second step takes the next
// two-byte request and sends nothing, so only the surplus ACKs could be mistaken for its answer.
INSTANTIATE_TEST_SUITE_P(
    Replies, BootLoaderMutatedReply,
    ::testing::Values(
        MutatedReplyCase{
            "VersionOfFourBytes", repliesVersion, {{2, {repliesAck, 0x22, 0x00, 0x00}}}, repliesTimedOut},
        MutatedReplyCase{"VersionWithoutClosingAck",
                         repliesVersion,
                         {{2, {repliesAck, 0x22, 0x00, 0x00, 0x00}}},
                         repliesTimedOut},
        MutatedReplyCase{"VersionWithSignedOptionBytes",
                         repliesVersion,
                         {{2, {repliesAck, 0x31, 0xFF, 0x80, repliesAck}}},
                         {"version 3.1 -1 -128", "ready"}},
        MutatedReplyCase{"ReadDataCutShort",
                         repliesRead16,
                         {{2, {repliesAck}}, {5, {repliesAck}}, {2, repliesData(10)}},
                         {"start 1", "closed", "timeout"}},
        MutatedReplyCase{"ReadDataLongerThanAsked",
                         repliesRead16,
                         {{2, {repliesAck}}, {5, {repliesAck}}, {2, repliesData(20)}},
                         {"start 1", "progress 1", "image 16", "ready"}},
        MutatedReplyCase{"NackInsteadOfData",
                         repliesRead16,
                         {{2, {repliesAck}}, {5, {repliesAck}}, {2, {repliesNack, 0x40, 0x41}}},
                         {"start 1", "closed"}},
        MutatedReplyCase{"GarbageBeforeTheAck", repliesErase, {{2, {0x42, repliesAck}}}, repliesTimedOut},
        // ACKs nobody asked for must not answer the next request.
        MutatedReplyCase{"StrayAcksAfterAReply",
                         repliesErase,
                         {{2, {repliesAck, repliesAck, repliesAck}}, {2, {}}},
                         repliesTimedOut}),
    [](const ::testing::TestParamInfo<MutatedReplyCase>& info) { return info.param.name; });

// A board that answers whatever it hears with random bytes, mostly starting
// like a reply, until stopped.
class RandomBoard {
public:
    RandomBoard(std::shared_ptr<orvocom::com::USBXpressPtyBoard> board, unsigned seed)
        : m_board(std::move(board)), m_random(seed), m_thread([this] { play(); }) {}
    // play() looks at the flag after each receive(), which is given 20 ms, so the join is short;
    // it must end before the members the thread uses are destroyed.
    ~RandomBoard() {
        m_stop = true;
        m_thread.join();
    }
    RandomBoard(const RandomBoard&) = delete;
    RandomBoard& operator=(const RandomBoard&) = delete;

private:
    void play() {
        while (!m_stop) {
            // What the client sent is dropped; it only triggers a reply, so the board never speaks
            // first.
            if (m_board->receive(4096, 20ms).empty())
                continue;
            std::uniform_int_distribution<int> length(0, 300);
            std::uniform_int_distribution<int> byte(0, 255);
            Bytes reply(std::size_t(length(m_random)));
            for (std::uint8_t& value : reply)
                value = std::uint8_t(byte(m_random));
            // About 78% of the replies (200 of 256) get a valid first byte, and 240 of 256 of
            // those an ACK, so that many exchanges get past the first check. The rest stay fully
            // random.
            if (!reply.empty() && byte(m_random) < 200)
                reply[0] = byte(m_random) < 240 ? repliesAck : repliesNack;
            m_board->send(reply);
        }
    }

    const std::shared_ptr<orvocom::com::USBXpressPtyBoard> m_board;
    std::mt19937 m_random;
    std::atomic<bool> m_stop{false};
    // Declared last: members are built in this order, and play() uses the others as soon as the
    // thread starts.
    std::thread m_thread;
};

class BootLoaderRandomReplies : public BootLoaderSession, public ::testing::WithParamInterface<unsigned> {};

TEST_P(BootLoaderRandomReplies, EndEveryOperation) {
    RandomBoard random(board, GetParam());
    // openBootloader() would insist on "ready", but with random replies "closed" is an equally
    // valid end of the reset.
    open();
    ASSERT_TRUE(client.reset(true));
    const auto ended = [this] { return log.has("ready") || log.has("closed"); };
    for (int operation = 0; operation < 3 && client.state() != BootLoaderInterface::Closed; ++operation) {
        ASSERT_TRUE(runUntil(ended, 5s));
        // Leaving before the clear keeps "closed" in the log, so the wait after the loop returns
        // at once and finds an event.
        if (client.state() != BootLoaderInterface::Ready)
            break;
        // Cleared before the start, so that `ended` answers for the new operation and not for the
        // one before.
        log.clear();
        const bool started = operation == 0   ? client.upload(QByteArray(600, 'x'), 0x08000000)
                             : operation == 1 ? client.readMemory(0x08000000, 256, 2)
                                              : client.erase();
        ASSERT_TRUE(started);
    }
    ASSERT_TRUE(runUntil(ended, 5s));
    runFor(100ms);
    const auto& events = log.events();
    EXPECT_LE(log.count("closed"), 1u);
    EXPECT_FALSE(log.has("ready") && log.has("closed"));
    EXPECT_TRUE(!log.has("image 512") || log.image().size() == 512);
    // back() needs a non-empty log, which the asserted wait above guarantees.
    EXPECT_TRUE(events.back() == "ready" || events.back() == "closed" || events.back() == "timeout");
}

// The upper bound is excluded: seeds 1 to 8.
INSTANTIATE_TEST_SUITE_P(Seeds, BootLoaderRandomReplies, ::testing::Range(1u, 9u));

} // namespace
