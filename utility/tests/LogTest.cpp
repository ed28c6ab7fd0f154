/*
 * Checks a process-wide log that gathers streamed parts into a line and hands each finished line
 * to the registered receivers. A test registers a receiver, streams parts into the singleton, and
 * compares the verbosity and text that arrive. Only the character '\n' finishes a line; until then
 * the parts are kept apart for each writing thread. The log outlives the single test, so a test
 * has to unregister its receivers and finish its lines, or later tests would see the leftovers. A
 * fixture adds a small DOM tree for messages that name a file and an element.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "orvoutil/Log.h"

namespace {

using Log = orvoutil::Log;
using Verbosity = Log::LogMessageVerbosity;

struct Line {
    Verbosity verbosity;
    std::string text;
    bool operator==(const Line&) const = default;
};

// A receiver with a filter level that keeps what reaches it.
class Receiver {
public:
    // The callback holds this, so the object must stay at its address while registered; copying is
    // deleted for that reason.
    explicit Receiver(Verbosity filter)
        : m_id(Log::registerReceiver(
              [this](Verbosity verbosity, const std::string& text) {
                  std::lock_guard lock(m_mutex);
                  m_lines.push_back({verbosity, text});
              },
              filter)) {}
    // Unregistering in the destructor body comes before the members are destroyed, so the callback
    // is withdrawn while the mutex and the lines still exist.
    ~Receiver() { Log::unregisterReceiver(m_id); }
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;

    unsigned int id() const { return m_id; }
    // Returns a copy made under the lock, so the caller can go through it while other threads go
    // on logging.
    std::vector<Line> lines() {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }

private:
    std::mutex m_mutex;
    std::vector<Line> m_lines;
    // Must stay the last member: members are initialized in the order of declaration, and
    // registering makes the callback reachable, which uses the mutex and the lines.
    unsigned int m_id;
};

Log& theLog() { return Log::singleton(); }

TEST(LogTest, EachVerbosityWritesItsPrefix) {
    // Verbose, Always and the number 7, cast by hand, write no prefix. The 7 still reaches the
    // receiver unchanged.
    const struct {
        Log::LogMessageVerbosityDescriptor verbosity;
        const char* line;
    } cases[] = {
        {Log::Debug, "Debug: text"},     {Log::Verbose, "text"},
        {Log::Note, "Note: text"},       {Log::Warning, "Warning: text"},
        {Log::Error, "Error: text"},     {Log::Severe, "Severe: text"},
        {Log::Always, "text"},           {{static_cast<Verbosity>(7)}, "text"},
    };
    // As a filter level, Always lets all of these verbosities through, Debug included.
    Receiver all(Verbosity::Always);
    for (const auto& [verbosity, line] : cases)
        theLog() << verbosity << "text" << '\n';
    const std::vector<Line> lines = all.lines();
    // Stops the test on a wrong count, since the loop below uses the same index for both lists.
    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], (Line{cases[i].verbosity.verbosity, cases[i].line}));
}

TEST(LogTest, FilterLevelsAdmitTheirVerbositiesAndAbove) {
    Receiver filter0(Verbosity::Debug);
    Receiver filter1(Verbosity::Verbose);
    Receiver filter2(Verbosity::Note);
    Receiver filter4(Verbosity::Error);
    Receiver filter255(Verbosity::Always);
    theLog() << Log::Verbose << "verbose" << '\n';
    // A line without a verbosity arrives as Always and passes all five filters.
    theLog() << "no verbosity" << '\n';
    // The first verbosity writes the prefix and the last one sets the level, so the text says
    // "Error: " while the line is filtered as a Warning.
    theLog() << Log::Error << Log::Warning << "downgraded" << '\n';
    theLog() << Log::Severe << "severe" << '\n';

    const Line verbose{Verbosity::Verbose, "verbose"};
    const Line unset{Verbosity::Always, "no verbosity"};
    const Line downgraded{Verbosity::Warning, "Error: downgraded"};
    const Line severe{Verbosity::Severe, "Severe: severe"};
    EXPECT_EQ(filter0.lines(), (std::vector<Line>{verbose, unset, downgraded, severe}));
    EXPECT_EQ(filter1.lines(), (std::vector<Line>{verbose, unset, downgraded, severe}));
    EXPECT_EQ(filter2.lines(), (std::vector<Line>{unset, downgraded, severe}));
    // The Error filter drops the downgraded line in spite of its "Error: " text, because only the
    // level counts.
    EXPECT_EQ(filter4.lines(), (std::vector<Line>{unset, severe}));
    EXPECT_EQ(filter255.lines(), (std::vector<Line>{verbose, unset, downgraded, severe}));
}

TEST(LogTest, LinesEndOnlyAtANewlineCharacter) {
    Receiver all(Verbosity::Debug);
    theLog() << '\n';
    // The newline inside the string "two\nparts " stays part of the text; the single character at
    // the end finishes the line.
    theLog() << Log::Note << "two\nparts " << 1 << ' ' << 2u << ' ' << -3L << ' ' << 4ul << ' ' << 0.5
          << std::string(" end") << '\n';
    // Finishing a line also resets its verbosity: "next" arrives as Always, not as the Note of the
    // line before.
    theLog() << "next" << '\n';
    EXPECT_EQ(all.lines(), (std::vector<Line>{{Verbosity::Always, ""},
                                              {Verbosity::Note, "Note: two\nparts 1 2 -3 4 0.5 end"},
                                              {Verbosity::Always, "next"}}));
}

TEST(LogTest, ReceiversAreCalledInRegistrationOrder) {
    std::vector<std::string> calls;
    const unsigned int first = Log::registerReceiver([&](Verbosity, const std::string&) { calls.push_back("A"); },
                                                     Verbosity::Debug);
    const unsigned int second = Log::registerReceiver(
        [&](Verbosity, const std::string&) { calls.push_back("B"); }, Verbosity::Debug);
    // Ids are handed out one after the other. This holds only while nothing else registers between
    // the two calls.
    EXPECT_EQ(second, first + 1);
    theLog() << "x" << '\n';
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
    Log::unregisterReceiver(first);
    theLog() << "y" << '\n';
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "B"}));
    Log::unregisterReceiver(second);
    // The id is already gone here; a repeated call must do nothing.
    Log::unregisterReceiver(second);
}

TEST(LogTest, FilterLevelsCanBeReadAndChanged) {
    Receiver receiver(Verbosity::Error);
    Verbosity level = Verbosity::Debug;
    // The id is known, so it is the null pointer alone that makes this call return false.
    EXPECT_FALSE(Log::getFilterLevel(receiver.id(), nullptr));
    ASSERT_TRUE(Log::getFilterLevel(receiver.id(), &level));
    EXPECT_EQ(level, Verbosity::Error);
    // Ids grow by one, so an id 1000 higher has not been handed out. Reading it fails, and setting
    // it below must have no effect.
    EXPECT_FALSE(Log::getFilterLevel(receiver.id() + 1000, &level));
    Log::setFilterLevel(receiver.id() + 1000, Verbosity::Debug);
    Log::setFilterLevel(receiver.id(), Verbosity::Note);
    theLog() << Log::Note << "seen" << '\n';
    EXPECT_EQ(receiver.lines(), (std::vector<Line>{{Verbosity::Note, "Note: seen"}}));
}

TEST(LogTest, AFailingReceiverLeavesTheLineOpen) {
    Receiver all(Verbosity::Debug);
    // Registered after "all", and receivers are called in that order, so "all" has the line before
    // this one throws.
    const unsigned int failing = Log::registerReceiver(
        [](Verbosity, const std::string& text) {
            if (text.find("boom") != std::string::npos)
                throw std::runtime_error("receiver failed");
        },
        Verbosity::Debug);
    theLog() << Log::Warning << "boom";
    EXPECT_THROW(theLog() << '\n', std::runtime_error);
    // Must happen before the next newline: the open line still contains "boom", and this receiver
    // would throw again.
    Log::unregisterReceiver(failing);
    theLog() << " continued" << '\n';
    // The exception kept both text and verbosity, so "all" gets the line a second time, now with
    // the added part.
    EXPECT_EQ(all.lines(), (std::vector<Line>{{Verbosity::Warning, "Warning: boom"},
                                              {Verbosity::Warning, "Warning: boom continued"}}));
}

// Two threads take turns writing parts of their lines, so that the parts
// interleave in time.
TEST(LogTest, InterleavedThreadsWriteIntactLines) {
    Receiver all(Verbosity::Debug);
    std::mutex mutex;
    std::condition_variable changed;
    int turn = 0;
    // Waits until the turn equals its own number, writes, then passes the turn on. The lock is not
    // held during the write, but no other step can start before the turn moves. Steps 0, 2 and 4
    // belong to the first thread, 1, 3 and 5 to the second.
    auto step = [&](int mine, auto&& write) {
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return turn == mine; });
        }
        write();
        std::lock_guard lock(mutex);
        ++turn;
        changed.notify_all();
    };
    std::thread first([&] {
        step(0, [] { theLog() << Log::Warning << "first"; });
        step(2, [] { theLog() << " line"; });
        step(4, [] { theLog() << '\n'; });
    });
    std::thread second([&] {
        step(1, [] { theLog() << "second"; });
        // A verbosity set in the middle of a line puts its prefix at that spot: "second", "Error:
        // " and " line" join into "secondError:  line" with two blanks.
        step(3, [] { theLog() << Log::Error << " line"; });
        step(5, [] { theLog() << '\n'; });
    });
    first.join();
    second.join();
    // The order is fixed, since the first thread finishes its line in step 4 and the second in
    // step 5.
    EXPECT_EQ(all.lines(), (std::vector<Line>{{Verbosity::Warning, "Warning: first line"},
                                              {Verbosity::Error, "secondError:  line"}}));
}

TEST(LogTest, ManyThreadsKeepTheirLinesApart) {
    Receiver all(Verbosity::Debug);
    std::vector<std::thread> writers;
    for (char name : {'a', 'b', 'c', 'd'}) {
        // The name is captured by value because the loop variable changes while the threads run.
        writers.emplace_back([name] {
            for (int i = 0; i < 100; ++i)
                theLog() << Log::Note << std::string(1, name) << i << std::string(1, name) << '\n';
        });
    }
    for (std::thread& writer : writers)
        writer.join();
    const std::vector<Line> lines = all.lines();
    // Four writers with 100 lines each; a lost or split line changes the count.
    ASSERT_EQ(lines.size(), 400u);
    for (const Line& line : lines) {
        ASSERT_EQ(line.text.substr(0, 6), "Note: ");
        // A line reads like "Note: a42a". The prefix takes the indexes 0 to 5, so index 6 is the
        // writer's letter and must equal the last character; parts from two threads would break
        // this.
        EXPECT_EQ(line.text[6], line.text.back()) << line.text;
        EXPECT_EQ(line.verbosity, Verbosity::Note);
    }
}

class LogFileTest : public ::testing::Test {
protected:
    // Builds root -> child -> md:node, the path expected in the messages. Xerces must be
    // initialized before the DOM is used.
    void SetUp() override {
        xercesc::XMLPlatformUtils::Initialize();
        xercesc::DOMImplementation* implementation =
            xercesc::DOMImplementationRegistry::getDOMImplementation(u"Core");
        m_document = implementation->createDocument(nullptr, u"root", nullptr);
        m_child = m_document->createElement(u"child");
        m_node = m_document->createElementNS(u"urn:test", u"md:node");
        m_document->getDocumentElement()->appendChild(m_child);
        m_child->appendChild(m_node);
    }
    // The document has to be released while the platform is still up, so Terminate comes last.
    void TearDown() override {
        m_document->release();
        xercesc::XMLPlatformUtils::Terminate();
    }

    xercesc::DOMDocument* m_document = nullptr;
    // Both elements belong to m_document and go with it, so they are not released on their own.
    xercesc::DOMElement* m_child = nullptr;
    xercesc::DOMElement* m_node = nullptr;
};

TEST_F(LogFileTest, NamesTheDocumentAndTheElementPath) {
    m_document->setDocumentURI(u"file:///data/units/a.xml");
    const Log::LogMessageFileDescriptor context = Log::logFile(m_node);
    EXPECT_EQ(context.file, "file:///data/units/a.xml");
    // The path runs from the root down to the node and uses the names with their prefixes.
    EXPECT_EQ(context.element, "root -> child -> md:node");
    Receiver all(Verbosity::Debug);
    theLog() << Log::Warning << context << "bad value" << '\n';
    EXPECT_EQ(all.lines(),
              (std::vector<Line>{{Verbosity::Warning, "Warning: in file \"file:///data/units/a.xml\": in element "
                                                      "root -> child -> md:node: bad value"}}));
}

TEST_F(LogFileTest, WritesOnlyTheContextThatExists) {
    Receiver all(Verbosity::Debug);
    // The document is new for each test and has no URI here, so only the element path is written.
    // A null node and the document itself add no context at all, and the root gives a path of one
    // name.
    theLog() << Log::Error << Log::logFile(m_node) << "no uri" << '\n';
    theLog() << Log::Error << Log::logFile(nullptr) << "no node" << '\n';
    theLog() << Log::Error << Log::logFile(m_document) << "document" << '\n';
    theLog() << Log::Error << Log::logFile(m_document->getDocumentElement()) << "root" << '\n';
    EXPECT_EQ(all.lines(), (std::vector<Line>{{Verbosity::Error, "Error: in element root -> child -> md:node: no uri"},
                                              {Verbosity::Error, "Error: no node"},
                                              {Verbosity::Error, "Error: document"},
                                              {Verbosity::Error, "Error: in element root: root"}}));
}

} // namespace
