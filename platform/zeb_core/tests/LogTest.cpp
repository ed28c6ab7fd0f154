/*
 * Checks that the shared log gathers streamed pieces and hands its receiver one line per newline
 * character. The fixture's receiver stores lines under a mutex, and it is taken out after each
 * test because it captures the fixture.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "zeb/core/Log.h"

namespace {

class CoreLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        zeb::core::Log::singleton().setReceiver([this](const std::string& line) {
            std::lock_guard lock(m_mutex);
            m_lines.push_back(line);
        });
    }
    void TearDown() override { zeb::core::Log::singleton().setReceiver({}); }

    std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

TEST_F(CoreLogTest, ALineEndsAtANewlineCharacter) {
    zeb::core::Log::LogMessageAtType kind{"[image] "};
    // Only the character '\n' ends a line; the newline inside the std::string stays part of the
    // text.
    zeb::core::Log::singleton() << kind << "a " << 1 << ' ' << 2u << ' ' << -3L << ' ' << 4UL << ' ' << 0.5
                                << std::string(" b\nc") << '\n';
    zeb::core::Log::singleton() << '\n';
    ASSERT_EQ(m_lines.size(), 2u);
    EXPECT_EQ(m_lines[0], "[image] a 1 2 -3 4 0.5 b\nc");
    EXPECT_EQ(m_lines[1], "");
}

TEST_F(CoreLogTest, ThreadsWriteSeparateLines) {
    constexpr int linesPerThread = 200;
    std::vector<std::thread> writers;
    for (char name : {'a', 'b', 'c', 'd'}) {
        writers.emplace_back([name] {
            for (int i = 0; i < linesPerThread; ++i)
                zeb::core::Log::singleton() << name << "-" << i << "-" << name << '\n';
        });
    }
    for (auto& writer : writers)
        writer.join();
    ASSERT_EQ(m_lines.size(), 4u * linesPerThread);
    // A line such as "a-17-a" carries its writer at both ends, so pieces mixed from two threads
    // would show as different letters.
    for (const std::string& line : m_lines)
        EXPECT_EQ(line.front(), line.back()) << line;
}

} // namespace
