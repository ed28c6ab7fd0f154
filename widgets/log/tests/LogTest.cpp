/*
 * Tests the message sink and the stream redirector by comparing the document's paragraphs with the
 * lines expected. Direct calls to log show up at once, whereas posted messages, core log lines and
 * redirected output need deliverPostedEvents before they can be seen. Tests that use the singleton
 * pair init with done, since init asserts that none exists.
 */
#include "zeb/qt/log/Log.h"

#include "zeb/qt/log/OStreamRedirector.h"
#include "zeb_qt_testing/Application.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextBlock>
#include <QThread>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <vector>
#include <zeb/core/Log.h>

using zeb::qt::log::Log;

namespace {

// The document's paragraphs after the first, which every document starts with.
QStringList messages(const QTextDocument& document) {
    QStringList result;
    for (QTextBlock block = document.firstBlock().next(); block.isValid(); block = block.next())
        result << block.text();
    return result;
}

// Delivers what is queued for objects of the calling thread, without running an event loop.
void deliverPostedEvents() {
    QCoreApplication::sendPostedEvents();
}

// One run of the sink: the messages logged and the paragraphs expected, with the sink's repeat
// setting.
struct RepeatCase {
    const char* name;
    bool repeat;
    QStringList logged;
    QStringList shown;
};

class LogRepeat : public ::testing::TestWithParam<RepeatCase> {};

} // namespace

TEST_P(LogRepeat, EqualMessagesInARowBecomeDots) {
    const RepeatCase& c = GetParam();
    Log::init(c.repeat);
    Log::singleton().log(c.logged);
    EXPECT_EQ(messages(Log::singleton()), c.shown);
    Log::done();
}

// In EmptyLines the first empty message opens a paragraph, as there is no last message to equal;
// the second adds a dot to it, giving ".". After "x" the empty message differs from the last and
// opens a paragraph again.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogRepeat,
    ::testing::Values(RepeatCase{"ThreeEqual", false, {"A", "A", "A"}, {"A.."}},
                      RepeatCase{"ThreeEqualRepeated", true, {"A", "A", "A"}, {"A", "A", "A"}},
                      RepeatCase{"OnlyTheLastCounts", false, {"A", "B", "A", "A"}, {"A", "B", "A."}},
                      RepeatCase{"CaseMatters", false, {"a", "A"}, {"a", "A"}},
                      RepeatCase{"EmptyLines", false, {"", "", "x", ""}, {".", "x", ""}},
                      RepeatCase{"FirstEmptyLine", false, {""}, {""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogSink, KeepsTheNewestHundredParagraphs) {
    Log log;
    // With the empty paragraph a document starts with, the 101 messages make 102; the limit of 100
    // drops that one and message 0.
    for (int i = 0; i <= 100; ++i)
        log.log(QStringLiteral("message %1").arg(i));
    EXPECT_EQ(log.blockCount(), 100);
    EXPECT_EQ(log.lastBlock().text(), "message 100");
    EXPECT_FALSE(log.toPlainText().contains("message 0\n"));
    EXPECT_EQ(log.firstBlock().text(), "message 1");
}

namespace {

// Records the events of type 1000 a sink receives, and the thread they come in.
class PostedMessages : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == Log::MessageReceivedEvent::eventType) {
            const auto* message = static_cast<Log::MessageReceivedEvent*>(event);
            levels.push_back(message->level);
            inGuiThread.push_back(QThread::currentThread() == qApp->thread());
        }
        // False lets the event go on to the sink, so the filter only watches.
        return false;
    }
    std::vector<int> levels;
    std::vector<bool> inGuiThread;
};

} // namespace

TEST(LogSink, WorkerLinesReachTheDocumentOnlyThroughTheEventLoop) {
    Log::init(false);
    PostedMessages posted;
    Log::singleton().installEventFilter(&posted);

    std::thread worker([] {
        // The three ways in from another thread: the core log's receiver, a message with a level
        // and an empty line.
        zeb::core::Log::singleton() << "core line " << 7 << '\n';
        Log::singleton().postLog(QStringLiteral("posted line"), 3);
        Log::singleton().postEmptyLine();
    });
    worker.join();
    // The worker has ended, yet nothing may have changed: its messages still wait in the queue of
    // the sink's thread.
    EXPECT_TRUE(messages(Log::singleton()).isEmpty());
    EXPECT_TRUE(posted.levels.empty());

    deliverPostedEvents();
    EXPECT_EQ(messages(Log::singleton()), (QStringList{"core line 7", "posted line", ""}));
    // Core lines and empty lines carry the level 255 for "none"; only the posted line brings its
    // own.
    EXPECT_EQ(posted.levels, (std::vector<int>{255, 3, 255}));
    EXPECT_EQ(posted.inGuiThread, (std::vector<bool>{true, true, true}));
    Log::done();
}

TEST(LogSink, CoreLinesAfterDoneReachNoSink) {
    Log::init(false);
    Log::done();
    // The sink is gone: writing to the core log must not touch it.
    std::thread worker([] { zeb::core::Log::singleton() << "after the sink" << '\n'; });
    worker.join();
    deliverPostedEvents();

    Log::init(false);
    // A second init has to connect the core log afresh, and the line written between the two sinks
    // must not turn up here.
    zeb::core::Log::singleton() << "to the new sink" << '\n';
    deliverPostedEvents();
    EXPECT_EQ(messages(Log::singleton()), QStringList{"to the new sink"});
    Log::done();
}

TEST(LogRedirector, PostsEachLineAndTheRestWhenDestroyed) {
    Log log;
    std::ostringstream stream;
    {
        zeb::qt::log::OStreamRedirector redirector(stream, log);
        // "cd" has no line end yet and stays pending, so only "ab" is delivered.
        stream << "ab" << '\n' << "cd";
        deliverPostedEvents();
        EXPECT_EQ(messages(log), QStringList{"ab"});
        stream << "e\nf\n\ng";
        // The redirector sets up no buffer area, so put() arrives by overflow and has to join the
        // "g" that came as part of a block. The flush doesn't post the unfinished line.
        stream.put('h');
        stream.flush();
        deliverPostedEvents();
        EXPECT_EQ(messages(log), (QStringList{"ab", "cde", "f", ""}));
    }
    deliverPostedEvents();
    // The destructor posted the rest, "gh", as a message of its own.
    EXPECT_EQ(messages(log), (QStringList{"ab", "cde", "f", "", "gh"}));
    stream << "back in the stream";
    // The stream writes to its own buffer again, and none of the redirected text had reached it.
    EXPECT_EQ(stream.str(), "back in the stream");
}
