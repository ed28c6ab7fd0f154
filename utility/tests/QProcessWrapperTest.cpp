#include "util/QProcessWrapper.h"

#include "orvoutil/LogFormatter.h"
#include "testing/CapturedLog.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::StartsWith;
using util::QProcessWrapper;
using Lines = std::vector<std::string>;

// Writes what it receives into one text, message types as <n>.
class RecordingFormatter : public orvoutil::LogFormatter {
public:
    std::string text;

    void clear() override { text.clear(); }
    LogFormatter& printHeader(const std::string& header) override { return *this << header << '\n'; }
    LogFormatter& operator<<(LogMessageType type) override {
        return *this << "<" + std::to_string(type) + ">";
    }
    LogFormatter& operator<<(const fs::path& path) override { return *this << path.string(); }
    LogFormatter& operator<<(const char* piece) override { return *this << std::string(piece); }
    LogFormatter& operator<<(const std::string& piece) override {
        text += piece;
        return *this;
    }
    LogFormatter& operator<<(const QString& piece) override { return *this << piece.toStdString(); }
    LogFormatter& operator<<(char c) override {
        text.push_back(c);
        return *this;
    }

    std::string firstLine() const { return text.substr(0, text.find('\n')); }
};

// Keeps what the judged run wrote, and accepts exit code 0.
class KeepingEvaluator : public QProcessWrapper::ProcessEvaluator {
public:
    mutable std::string standardOutput;
    bool evaluate(const std::string& output, const std::string&, int exitCode) const override {
        standardOutput = output;
        return exitCode == 0;
    }
};

// Every suite runs with an application of its own, unless one is there:
// the event loop that a run turns between its passes lives as long as it.
class QProcessWrapperTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "orvoutil_tests";
            static char* argv[] = {name, nullptr};
            s_application = std::make_unique<QCoreApplication>(argc, argv);
        }
    }
    static void TearDownTestSuite() { s_application.reset(); }

    static bool runShell(const std::string& script, const QProcessWrapper::ProcessEvaluator& evaluator,
                         unsigned timeout = 0, orvoutil::LogFormatter* log = nullptr,
                         const std::vector<std::string>& input = {}) {
        return QProcessWrapper::run("/bin/sh", "", {"-c", script}, input, util::KeyValueFilter(),
                                    util::Config(), log, "", evaluator, timeout);
    }

    testing_support::CapturedLog m_log;

private:
    static std::unique_ptr<QCoreApplication> s_application;
};

std::unique_ptr<QCoreApplication> QProcessWrapperTest::s_application;

struct JudgedRun {
    const char* script;
    const QProcessWrapper::ProcessEvaluator* evaluator;
    bool expected;
};

const QProcessWrapper::ProcessEvaluatorIgnore g_ignore;
const QProcessWrapper::ProcessEvaluatorExitCode g_exitCode;
const QProcessWrapper::ProcessEvaluatorStdErrorCritical g_stdErrorCritical;

class JudgedRuns : public QProcessWrapperTest, public ::testing::WithParamInterface<JudgedRun> {};

TEST_P(JudgedRuns, JudgeDecidesTheResultOfAFinishedRun) {
    EXPECT_EQ(runShell(GetParam().script, *GetParam().evaluator), GetParam().expected);
    EXPECT_TRUE(m_log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(QProcessWrapper, JudgedRuns,
                         ::testing::Values(JudgedRun{"echo line", &g_exitCode, true},
                                           JudgedRun{"echo line; exit 1", &g_exitCode, false},
                                           JudgedRun{"echo oops >&2", &g_exitCode, true},
                                           JudgedRun{"echo oops >&2", &g_stdErrorCritical, false},
                                           JudgedRun{"exit 2", &g_stdErrorCritical, false},
                                           JudgedRun{"echo fine", &g_stdErrorCritical, true},
                                           JudgedRun{"exit 3", &g_ignore, true}));

TEST_F(QProcessWrapperTest, OverdueChildIsTerminatedAndTheRunFails) {
    EXPECT_FALSE(QProcessWrapper::run("/bin/sleep", "", {"30"}, {}, util::KeyValueFilter(), util::Config(),
                                      nullptr, "", g_ignore, 100));
    EXPECT_EQ(m_log.lines(),
              Lines{"Warning: Timeout for external process \"/bin/sleep\" (100 msec). Terminating."});
}

TEST_F(QProcessWrapperTest, ChildThatIgnoresTerminationIsKilled) {
    EXPECT_FALSE(runShell("trap '' TERM; exec sleep 30", g_ignore, 300));
    EXPECT_EQ(m_log.lines(),
              (Lines{"Warning: Timeout for external process \"/bin/sh\" (300 msec). Terminating.",
                     "Warning: Terminating external process \"/bin/sh\" failed. Killing."}));
}

class AllowedPasses : public QProcessWrapperTest,
                      public ::testing::WithParamInterface<std::pair<unsigned, long>> {};

// Every pass hands the event loop one turn, which a zero-interval timer
// counts.
TEST_P(AllowedPasses, TimeOutIsCountedInPassesOfFiftyMilliseconds) {
    long passes = 0;
    QTimer turns;
    turns.setInterval(0);
    QObject::connect(&turns, &QTimer::timeout, [&passes] { ++passes; });
    turns.start();
    EXPECT_FALSE(runShell("exec sleep 30", g_ignore, GetParam().first));
    EXPECT_EQ(passes, GetParam().second);
}

TEST_F(QProcessWrapperTest, PassesWithoutOutputLogNothing) {
    RecordingFormatter log;
    EXPECT_TRUE(runShell("sleep 0.3; echo done", g_exitCode, 0, &log));
    EXPECT_EQ(log.text.find("<6>\n"), std::string::npos) << log.text;
    EXPECT_NE(log.text.find("<6>done"), std::string::npos) << log.text;
}

INSTANTIATE_TEST_SUITE_P(QProcessWrapper, AllowedPasses,
                         ::testing::Values(std::make_pair(120u, 2l), std::make_pair(75u, 1l),
                                           std::make_pair(30u, 1l)));

TEST_F(QProcessWrapperTest, EmptyArgumentsAreDroppedButShowInTheLoggedCommandLine) {
    RecordingFormatter log;
    const std::string script = "test $# -eq 2 && test \"$1\" = x && test \"$2\" = y";
    EXPECT_TRUE(QProcessWrapper::run("/bin/sh", "", {"-c", script, "sh", "x", "", "y"}, {},
                                     util::KeyValueFilter(), util::Config(), &log, "", g_exitCode, 0));
    EXPECT_EQ(log.firstLine(), "/bin/sh -c " + script + " sh x  y");
}

TEST_F(QProcessWrapperTest, CommandAndWorkingDirectoryAreExpanded) {
    QTemporaryDir directory;
    util::Config config;
    config.setValue("SHELL_DIR", "/bin");
    config.setValue("WORK", directory.path().toStdString());
    RecordingFormatter log;
    KeepingEvaluator evaluator;
    EXPECT_TRUE(QProcessWrapper::run("${SHELL_DIR}/sh", "${WORK}", {"-c", "pwd"}, {}, util::KeyValueFilter(),
                                     config, &log, "", evaluator, 0));
    EXPECT_EQ(log.firstLine(), "/bin/sh -c pwd");
    EXPECT_EQ(fs::path(evaluator.standardOutput), fs::canonical(directory.path().toStdString()));
}

TEST_F(QProcessWrapperTest, OutputOfEachPassIsStreamedInGrey) {
    RecordingFormatter log;
    EXPECT_TRUE(runShell("printf 'one\\ntwo\\n'", g_exitCode, 0, &log));
    std::string grey = log.text.substr(log.text.find('\n') + 1);
    EXPECT_EQ(grey.substr(0, 3), "<6>");
    grey.erase(std::remove(grey.begin(), grey.end(), '\n'), grey.end());
    EXPECT_NE(grey.find("onetwo"), std::string::npos) << log.text;
}

// A tool's standard error says why it failed: each pass's piece reaches the
// log in red while the tool still runs. The tool waits for a file that the
// test makes only once the log shows the first piece.
TEST_F(QProcessWrapperTest, StandardErrorOfEachPassIsStreamedInRedAsItArrives) {
    const QTemporaryDir directory;
    const std::string seen = directory.filePath("seen").toStdString();
    RecordingFormatter log;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (log.text.find("<5>Device not found.\n") != std::string::npos)
            std::ofstream{seen};
    });
    watch.start();
    EXPECT_FALSE(runShell("echo 'Device not found.' >&2; while [ ! -e " + seen +
                              " ]; do sleep 0.05; done; echo 'second reason' >&2; exit 2",
                          g_exitCode, 30000, &log));
    EXPECT_NE(log.text.find("<5>second reason\n"), std::string::npos) << log.text;
    EXPECT_EQ(log.text.find("\n\n"), std::string::npos) << "no empty lines: " << log.text;
    EXPECT_TRUE(m_log.lines().empty());
}

// A tool that cannot be started says so after its command line.
TEST_F(QProcessWrapperTest, AToolThatDoesNotStartIsReportedWithTheReason) {
    RecordingFormatter log;
    EXPECT_FALSE(QProcessWrapper::run("/nonexistent/objcopy", "", {"-O", "binary"}, {}, util::KeyValueFilter(),
                                      util::Config(), &log, "", g_ignore, 0));
    EXPECT_EQ(log.firstLine(), "/nonexistent/objcopy -O binary");
    EXPECT_NE(log.text.find("<5>\"/nonexistent/objcopy\" could not be started: "), std::string::npos)
        << log.text;
}

class StandardInput : public QProcessWrapperTest {
protected:
    void SetUp() override {
        m_hadTemp = qEnvironmentVariableIsSet("TMPDIR");
        m_savedTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", m_temp.path().toLocal8Bit());
    }
    void TearDown() override {
        if (m_hadTemp) {
            qputenv("TMPDIR", m_savedTemp);
        } else {
            qunsetenv("TMPDIR");
        }
    }

    bool tempIsEmpty() const { return fs::is_empty(m_temp.path().toStdString()); }

    QTemporaryDir m_temp;
    bool m_hadTemp = false;
    QByteArray m_savedTemp;
};

TEST_F(StandardInput, LinesReachTheChildThroughAFileThatIsRemovedAfterwards) {
    KeepingEvaluator evaluator;
    EXPECT_TRUE(runShell("read a && read b && ! read c && test \"$a$b\" = ab && readlink /proc/$$/fd/0",
                         evaluator, 0, nullptr, {"a", "b"}));
    const fs::path file = evaluator.standardOutput;
    EXPECT_EQ(file.parent_path(), fs::path(m_temp.path().toStdString()));
    EXPECT_EQ(file.filename().string().rfind("sh-stdin-", 0), 0u) << file;
    EXPECT_TRUE(tempIsEmpty());
}

TEST_F(StandardInput, FileIsRemovedWhenTheToolDoesNotStart) {
    RecordingFormatter log;
    EXPECT_FALSE(QProcessWrapper::run("/nonexistent/tool", "", {"-v"}, {"a"}, util::KeyValueFilter(),
                                      util::Config(), &log, "", g_ignore, 0));
    EXPECT_EQ(log.firstLine(), "/nonexistent/tool -v");
    EXPECT_TRUE(tempIsEmpty());
}

TEST_F(QProcessWrapperTest, ChildReadingStandardInputWithoutLinesGetsEndOfFile) {
    EXPECT_TRUE(runShell("cat", g_exitCode));

    QProcessWrapper wrapper;
    ASSERT_TRUE(wrapper.start("/bin/sh", {"-c", "! read line"}));
    int exitCode = -1;
    EXPECT_TRUE(wrapper.waitForTimeoutOrTermination(30000, &exitCode));
    EXPECT_EQ(exitCode, 0);
}

TEST_F(QProcessWrapperTest, PendingEventsAreHandledWhileAToolRuns) {
    bool fired = false;
    QTimer::singleShot(0, [&fired] { fired = true; });
    EXPECT_TRUE(runShell("exit 0", g_exitCode));
    EXPECT_TRUE(fired);
}

std::string childEnvironment(QProcessWrapper& wrapper) {
    EXPECT_TRUE(wrapper.start("/usr/bin/env", {}));
    int exitCode = -1;
    EXPECT_TRUE(wrapper.waitForTimeoutOrTermination(30000, &exitCode));
    EXPECT_EQ(exitCode, 0);
    return wrapper.readStdOut();
}

TEST_F(QProcessWrapperTest, ChildGetsTheEnvironmentExpandedAgainstTheConfiguration) {
    util::Environment environment;
    environment.setValue("GREETING", "hello ${NAME}");
    util::Config config;
    config.setValue("NAME", "world");
    QProcessWrapper wrapper(environment, util::KeyValueFilter(), config);
    EXPECT_EQ(childEnvironment(wrapper), "GREETING=hello world");
    EXPECT_EQ(wrapper.getEnv().getValue("GREETING", ""), "hello ${NAME}");
}

TEST_F(QProcessWrapperTest, FilteredOutPathIsNotGivenToTheChild) {
    util::KeyValueFilter filter;
    filter.exclude("*");
    filter.include("HOME");
    QProcessWrapper wrapper(util::Environment(true), filter);
    const std::string environment = childEnvironment(wrapper);
    EXPECT_EQ(environment.rfind("HOME=", 0), 0u) << environment;
    EXPECT_EQ(environment.find("PATH="), std::string::npos) << environment;
}

struct OutputCase {
    const char* script;
    std::string standardOutput;
    std::string standardError;
};

class ReadOutput : public QProcessWrapperTest, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(ReadOutput, StandardOutputLosesOneTrailingLineFeedAndBothStopAtNul) {
    QProcessWrapper wrapper;
    ASSERT_TRUE(wrapper.start("/bin/sh", {"-c", GetParam().script}));
    int exitCode = -1;
    ASSERT_TRUE(wrapper.waitForTimeoutOrTermination(30000, &exitCode));
    EXPECT_EQ(wrapper.readStdOut(), GetParam().standardOutput);
    EXPECT_EQ(wrapper.readStdErr(), GetParam().standardError);
}

INSTANTIATE_TEST_SUITE_P(QProcessWrapper, ReadOutput,
                         ::testing::Values(OutputCase{"printf 'ab\\n'", "ab", ""},
                                           OutputCase{"printf 'ab\\n\\n'", "ab\n", ""},
                                           OutputCase{"printf 'a\\000b'", "a", ""},
                                           OutputCase{"printf 'e\\n' >&2", "", "e\n"},
                                           OutputCase{"printf 'e\\000f' >&2", "", "e"}));

TEST_F(QProcessWrapperTest, WaitingAnswersAtOnceForAFinishedChildAndNotForARunningOne) {
    QProcessWrapper finished;
    ASSERT_TRUE(finished.start("/bin/sh", {"-c", "exit 7"}));
    int exitCode = -1;
    ASSERT_TRUE(finished.waitForTimeoutOrTermination(30000, &exitCode));
    EXPECT_EQ(exitCode, 7);
    exitCode = -1;
    EXPECT_TRUE(finished.waitForTimeoutOrTermination(0, &exitCode));
    EXPECT_EQ(exitCode, 7);

    QProcessWrapper running;
    ASSERT_TRUE(running.start("/bin/sleep", {"30"}));
    exitCode = -1;
    EXPECT_FALSE(running.waitForTimeoutOrTermination(10, &exitCode));
    EXPECT_EQ(exitCode, -1);
}

// The system call the thread is blocked in, as the kernel shows it: its number,
// then its arguments; empty while the thread runs.
std::vector<unsigned long> blockedSystemCall(pid_t thread) {
    std::ifstream file("/proc/self/task/" + std::to_string(thread) + "/syscall");
    std::vector<unsigned long> fields;
    std::string field;
    while (file >> field && field != "running")
        fields.push_back(std::stoul(field, nullptr, 0));
    return fields;
}

class LongWaits : public QProcessWrapperTest, public ::testing::WithParamInterface<unsigned> {};

// QProcess takes its time-out as an int: a longer wait must neither end at once nor
// lose its limit. The kernel shows the limit of the poll the waiting thread is in.
TEST_P(LongWaits, LastUntilTheChildEndsAndHaveALimit) {
    QTemporaryDir directory;
    const std::string pidFile = directory.filePath("pid").toStdString();
    std::atomic<pid_t> waiter = 0;
    std::atomic<bool> done = false;
    bool finished = false;
    std::thread waiting([&] {
        QProcessWrapper running;
        if (running.start("/bin/sh", {"-c", "echo $$ > " + pidFile + "; exec sleep 30"})) {
            waiter = static_cast<pid_t>(::syscall(SYS_gettid));
            int exitCode = 0;
            finished = running.waitForTimeoutOrTermination(GetParam(), &exitCode);
        }
        done = true;
    });
    std::vector<unsigned long> call;
    while (!done && (call.empty() || call.front() != SYS_ppoll)) {
        std::this_thread::yield();
        call = waiter == 0 ? call : blockedSystemCall(waiter);
    }
    pid_t child = 0;
    while (!done && child == 0)
        std::ifstream(pidFile) >> child;
    if (child != 0)
        ::kill(child, SIGKILL);
    waiting.join();
    EXPECT_TRUE(finished) << "the wait ended before the child";
    ASSERT_GE(call.size(), 4u);
    EXPECT_NE(call[3], 0u) << "the poll waits without a time-out";
}

INSTANTIATE_TEST_SUITE_P(QProcessWrapper, LongWaits, ::testing::Values(INT_MAX + 1u, 3000000000u, UINT_MAX));

// One variable of the process environment that refers to itself through a choice
// group must not keep tools from running.
TEST_F(QProcessWrapperTest, VariableReferringToItselfThroughAGroupLetsToolsRun) {
    qputenv("ORVO_LOOP", "#${ORVO_LOOP}|x#");
    const bool ran = runShell("exit 0", g_exitCode);
    qunsetenv("ORVO_LOOP");
    EXPECT_TRUE(ran);
    EXPECT_THAT(m_log.lines(),
                ElementsAre(StartsWith(
                    "Warning: Variables refer to each other without end in \"#${ORVO_LOOP}|x#\"")));
}

} // namespace
