// The module detection against a simulated board whose far end the test
// plays: what the PC asks, what it makes of the answers, and the lending of
// the bridge to a borrower.

#include "SimulatedBoard.h"
#include "TrenvikVeskUploader.h"

#include <atomic>
#include <thread>

namespace {

using namespace detection_testing;

class Detection : public SimulatedBridge {
protected:
    // The board answers the probe and reports two modules.
    void reportTwoModules() {
        ASSERT_EQ(nextFrame(*board), probeFrame);
        board->send(probeAnswer);
        ASSERT_EQ(nextFrame(*board), queryFrame);
        board->send(twoModules);
        ASSERT_TRUE(eventually([this] { return host.heard("add " + analogModule); }));
        EXPECT_TRUE(host.heard("add " + baseBoard));
    }

    // Asks for the bridge and waits until the thread has let go of it.
    void borrow() {
        {
            std::lock_guard guard(*uploader->getCommChannelRequestedMutex());
            uploader->setRequestedFlag(true);
        }
        std::mutex& channel = *uploader->getCommChannelMutex();
        ASSERT_TRUE(eventually([&channel] { return channel.try_lock(); }));
        channel.unlock();
    }

    // An application's output, never a packet and never a pause of a second,
    // while the object lives.
    class TalkingApplication {
    public:
        explicit TalkingApplication(orvocom::com::USBXpressPtyBoard& board)
            : m_thread([this, &board] {
                  while (m_talking) {
                      board.send({0x41});
                      std::this_thread::sleep_for(1ms);
                  }
              }) {}
        ~TalkingApplication() {
            m_talking = false;
            m_thread.join();
        }
        TalkingApplication(const TalkingApplication&) = delete;
        TalkingApplication& operator=(const TalkingApplication&) = delete;

    private:
        std::atomic<bool> m_talking{true};
        std::thread m_thread;
    };

    // The board answers the probe, then talks on instead of answering the query.
    std::unique_ptr<TalkingApplication> talkAfterTheQuery() {
        EXPECT_EQ(nextFrame(*board), probeFrame);
        board->send(probeAnswer);
        EXPECT_EQ(nextFrame(*board), queryFrame);
        return std::make_unique<TalkingApplication>(*board);
    }

    std::shared_ptr<orvocom::com::USBXpressPtyBoard> board = backend->addBoard("Trenvik Vesk A");
    std::unique_ptr<TrenvikVeskUploader> uploader = std::make_unique<TrenvikVeskUploader>(nullptr, &host);
};

TEST_F(Detection, ModulesAppearAndGoWhenTheBoardFallsSilent) {
    reportTwoModules();
    EXPECT_EQ(board->line().baud, 115200U);
    host.forget();
    // Silence: five read attempts, then the modules go and the bridge closes.
    ASSERT_EQ(nextFrame(*board), queryFrame);
    ASSERT_TRUE(eventually([this] { return host.heard("remove " + baseBoard); }));
    EXPECT_TRUE(eventually([this] { return !board->isOpen(); }, 2s));
    // The thread keeps looking for the board.
    EXPECT_EQ(nextFrame(*board), probeFrame);
}

TEST_F(Detection, SkipsBytesInFrontOfAReply) {
    ASSERT_EQ(nextFrame(*board), probeFrame);
    board->send(probeAnswer);
    ASSERT_EQ(nextFrame(*board), queryFrame);
    Bytes noisy{0x00, 0x41, 0xF7};
    noisy.insert(noisy.end(), twoModules.begin(), twoModules.end());
    board->send(noisy);
    EXPECT_TRUE(eventually([this] { return host.heard("add " + analogModule); }));
}

TEST_F(Detection, AnAnswerOfAnotherKindRemovesTheModulesButPollingGoesOn) {
    reportTwoModules();
    ASSERT_EQ(nextFrame(*board), queryFrame);
    board->send(probeAnswer);
    EXPECT_TRUE(eventually([this] { return host.heard("remove " + baseBoard); }));
    EXPECT_EQ(nextFrame(*board), queryFrame);
}

TEST_F(Detection, AnEmptyModuleListWithdrawsTheModulesAndPollingGoesOn) {
    reportTwoModules();
    host.forget();
    ASSERT_EQ(nextFrame(*board), queryFrame);
    board->send({0xF8, 0x02, 0x00});
    ASSERT_EQ(nextFrame(*board), queryFrame);
    EXPECT_TRUE(host.heard("remove " + analogModule));
    board->send(twoModules);
    EXPECT_TRUE(eventually([this] { return host.heard("add " + analogModule); }));
}

TEST_F(Detection, AReplyLongerThanItsBufferIsNoAnswer) {
    ASSERT_EQ(nextFrame(*board), probeFrame);
    board->send(probeAnswer);
    ASSERT_EQ(nextFrame(*board), queryFrame);
    // 21 triples, one more than the reply buffer holds, all of known modules.
    Bytes tooLong{0xF8, 0x02, 63};
    for (int triple = 0; triple < 21; ++triple)
        tooLong.insert(tooLong.end(), {0x01, 0x04, 0x10});
    board->send(tooLong);
    // No answer: the thread gives the board up and probes it again.
    EXPECT_EQ(nextFrame(*board, 15s), probeFrame);
    EXPECT_FALSE(host.heard("add " + analogModule));
}

TEST_F(Detection, LendsTheBridgeAndProbesAfreshWhenItComesBack) {
    reportTwoModules();
    borrow();
    EXPECT_FALSE(board->isOpen());
    // Parked: nothing on the line while the borrower holds the bridge.
    EXPECT_TRUE(nextFrame(*board, 1500ms).empty());

    {
        std::lock_guard guard(*uploader->getCommChannelRequestedMutex());
        uploader->setRequestedFlag(false);
    }
    uploader->getConditionalWait()->notify_all();
    EXPECT_EQ(nextFrame(*board), probeFrame);
}

// A borrower's request is answered within one byte's wait, even while the
// thread waits for a reply from a board that talks on and on.
TEST_F(Detection, LendsTheBridgeWhileWaitingForAReplyThatNeverComes) {
    {
        const auto application = talkAfterTheQuery();
        borrow();
    }
    EXPECT_FALSE(board->isOpen());
}

TEST_F(Detection, AParkedThreadEndsWithItsUploaderAndLeavesTheBorrowedBridgeAlone) {
    reportTwoModules();
    borrow();
    // The borrower opens the bridge for itself.
    const auto bridge = orvocom::com::USBXpressProxy::singleton();
    bridge->open();
    ASSERT_TRUE(board->isOpen());
    uploader.reset();
    EXPECT_TRUE(board->isOpen());
    bridge->close();
}

TEST_F(Detection, AThreadWaitingForAReplyEndsWhileTheBoardTalksOnAndOn) {
    const auto application = talkAfterTheQuery();
    uploader.reset();
}

TEST(DetectionWithoutBridge, TheUploaderComesAndGoesWithoutAPort) {
    // Before the application made the shared port, detection finds nothing.
    RecordingHost host;
    { TrenvikVeskUploader uploader{nullptr, &host}; }
    EXPECT_TRUE(host.calls().empty());
}

} // namespace
