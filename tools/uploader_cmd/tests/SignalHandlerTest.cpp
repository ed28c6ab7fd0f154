/*
 * Raises real signals in the test process and checks that the handler turns the first into one
 * named log entry and one cancel request, and that it gives back the former handling when it goes.
 * The slots fill a shared record from the handler's thread, which the test reads after that thread
 * has ended. Signal handling belongs to the whole process, so one handler must be gone before the
 * next is built.
 */
#include "uploader_cmd/SignalHandler.h"

#include <atomic>
#include <csignal>
#include <gtest/gtest.h>
#include <mutex>

namespace {

using uploader_cmd::SignalHandler;

struct HeardSignal {
    std::mutex mutex;
    QString name;
    int level = 0;
    std::atomic<int> terms{0};
};

// A queued connection would wait for an event loop that the test's thread does not run, so both
// slots run directly in the emitting thread. `heard` must outlive the handler.
void listen(SignalHandler& handler, HeardSignal& heard) {
    // The handler's own thread emits; the test reads after joining it.
    QObject::connect(
        &handler, &SignalHandler::log, &handler,
        [&heard](const QString& name, int level) {
            std::lock_guard lock(heard.mutex);
            heard.name = name;
            heard.level = level;
        },
        Qt::DirectConnection);
    QObject::connect(
        &handler, &SignalHandler::sigTerm, &handler, [&heard] { ++heard.terms; }, Qt::DirectConnection);
}

struct SignalCase {
    int signalNumber;
    const char* eventName;
};

class SignalHandlerSignals : public testing::TestWithParam<SignalCase> {};

TEST_P(SignalHandlerSignals, firstSignalBecomesOneCancelRequestNamedLikeItsConsoleEvent) {
    HeardSignal heard;
    {
        SignalHandler handler;
        listen(handler, heard);
        ASSERT_EQ(std::raise(GetParam().signalNumber), 0);
        ASSERT_TRUE(handler.wait(10000)) << "the thread did not end after the signal";
        // Once the thread has ended, further signals are taken and ignored.
        ASSERT_EQ(std::raise(SIGINT), 0);
    }
    EXPECT_EQ(heard.name.toStdString(), GetParam().eventName);
    EXPECT_EQ(heard.level, 1);
    EXPECT_EQ(heard.terms.load(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, SignalHandlerSignals,
                         testing::Values(SignalCase{SIGINT, "CTRL_C_EVENT"},
                                         SignalCase{SIGHUP, "CTRL_CLOSE_EVENT"},
                                         SignalCase{SIGTERM, "CTRL_SHUTDOWN_EVENT"}));

// A signal handler is a plain function without captured state, so its count is a global, and
// atomic because the handler changes it.
std::atomic<int> signalHandlerTestFormerCalls{0};
void signalHandlerTestFormer(int) {
    ++signalHandlerTestFormerCalls;
}

TEST(SignalHandler, endsQuietlyWithoutSignalAndGivesBackTheFormerHandling) {
    // A repeated run counts afresh.
    signalHandlerTestFormerCalls = 0;
    struct sigaction former {};
    struct sigaction counting {};
    counting.sa_handler = signalHandlerTestFormer;
    sigemptyset(&counting.sa_mask);
    ASSERT_EQ(sigaction(SIGTERM, &counting, &former), 0);

    HeardSignal heard;
    {
        // Leaving this scope without a signal has to end the thread and put the counting function
        // back for SIGTERM.
        SignalHandler handler;
        listen(handler, heard);
    }
    EXPECT_EQ(heard.terms.load(), 0);
    // raise returns only after the handler function has run, so the count can be read at once.
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_EQ(signalHandlerTestFormerCalls.load(), 1);
    sigaction(SIGTERM, &former, nullptr);
}

TEST(SignalHandler, oneInstancePerProcess) {
    SignalHandler handler;
    EXPECT_ANY_THROW(SignalHandler second);
}

} // namespace
