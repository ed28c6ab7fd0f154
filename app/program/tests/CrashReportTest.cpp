// The local crash report: written by a process that dies of one of the
// signals, which then still ends it; gone again when nothing happened.
#include "tolvane/program/CrashReport.h"

#include "ProgramTesting.h"
#include "testing/TemporaryDirectory.h"
#include "testing/TestOutput.h"

#include <QFileInfo>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <vector>

namespace {

using program_testing::qPath;
using tolvane::program::CrashReport;

std::vector<std::filesystem::path> filesIn(const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        files.push_back(entry.path());
    return files;
}

struct CrashCase {
    const char* name;
    int signal;
    const char* line;
};

void PrintTo(const CrashCase& example, std::ostream* out) {
    *out << example.name;
}

class CrashReportOfASignal : public ::testing::TestWithParam<CrashCase> {};

TEST_P(CrashReportOfASignal, IsWrittenAndTheProcessStillDiesOfIt) {
    const CrashCase& example = GetParam();
    const testing_support::TemporaryDirectory directory;
    program_testing::ChildProcess child([&] {
        // No core file for a crash on purpose.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        const CrashReport report(qPath(directory.path()));
        if (report.installed())
            ::raise(example.signal);
    });
    ASSERT_TRUE(child.started());
    const std::optional<int> status = child.wait();
    ASSERT_TRUE(status) << "the child still runs";
    ASSERT_TRUE(WIFSIGNALED(*status)) << "exit status " << WEXITSTATUS(*status);
    EXPECT_EQ(WTERMSIG(*status), example.signal);

    const std::vector<std::filesystem::path> files = filesIn(directory.path());
    ASSERT_EQ(files.size(), 1u);
    const std::string name = files.front().filename().string();
    EXPECT_EQ(name.rfind("Velorin Vesk 2.7.0 Error Report ", 0), 0u) << name;
    EXPECT_TRUE(name.ends_with(".txt")) << name;
    const std::string report = testing_support::readFile(files.front());
    const std::string head = std::string("Velorin Vesk 2.7.0 Error Report\n") + example.line + "\nBacktrace:\n";
    ASSERT_EQ(report.substr(0, head.size()), head) << report;
    // One frame a line: at least the handler's and the raising function's.
    const std::string frames = report.substr(head.size());
    EXPECT_GE(std::count(frames.begin(), frames.end(), '\n'), 2) << report;
    EXPECT_NE(frames.find("[0x"), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(Signals, CrashReportOfASignal,
                         ::testing::Values(CrashCase{"Segv", SIGSEGV, "Signal 11 (SIGSEGV, invalid memory access)"},
                                           CrashCase{"Abrt", SIGABRT, "Signal 6 (SIGABRT, aborted)"},
                                           CrashCase{"Bus", SIGBUS, "Signal 7 (SIGBUS, bus error)"},
                                           CrashCase{"Fpe", SIGFPE, "Signal 8 (SIGFPE, arithmetic error)"}),
                         [](const ::testing::TestParamInfo<CrashCase>& info) { return std::string(info.param.name); });

TEST(CrashReport, LeavesNothingBehindAndGivesTheHandlersBack) {
    const testing_support::TemporaryDirectory directory;
    struct sigaction before {};
    ::sigaction(SIGSEGV, nullptr, &before);
    {
        const CrashReport report(qPath(directory.path()) + "/reports");
        ASSERT_TRUE(report.installed());
        // A report file comes with a crash only.
        EXPECT_FALSE(report.file().isEmpty());
        EXPECT_TRUE(filesIn(directory.path() / "reports").empty());
        struct sigaction during {};
        ::sigaction(SIGSEGV, nullptr, &during);
        EXPECT_NE(during.sa_handler, before.sa_handler);
        // One report a process.
        const CrashReport second(qPath(directory.path()));
        EXPECT_FALSE(second.installed());
        EXPECT_TRUE(second.file().isEmpty());
    }
    EXPECT_TRUE(filesIn(directory.path() / "reports").empty());
    struct sigaction after {};
    ::sigaction(SIGSEGV, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);

    // A directory that cannot be made installs nothing.
    const std::filesystem::path blocker = directory.file("blocker", "");
    EXPECT_FALSE(CrashReport(QString::fromStdString((blocker / "reports").string())).installed());
}

} // namespace
