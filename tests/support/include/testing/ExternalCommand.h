#pragma once

// Programs that check our output independently (xmllint, compilers, CMake, the
// programs built from generated code), run by tests under a time limit so that
// a hanging tool fails the test instead of stopping the run.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>
#include <vector>

namespace testing_support {

// Makes a process the test starts end with the test: one that dies (a
// sanitizer's abort, CTest's time-out) takes the emulator or peer it started
// along instead of leaving it running for ever. Set before `start`, from the
// thread that waits for the process.
inline void endWithTheTest(QProcess& process) {
    const pid_t test = ::getpid();
    process.setChildProcessModifier([test] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The test may have died between the fork and the line above.
        if (::getppid() != test)
            ::_exit(1);
    });
}

struct ProcessResult {
    bool finished = false; // false: could not start, crashed or took longer than the limit
    int exitCode = -1;
    std::string output; // standard output
    std::string errors; // standard error
};

// Runs the program directly (no shell) and waits for it at most `timeLimitMs`.
inline ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                                int timeLimitMs = 60000) {
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    QProcess process;
    endWithTheTest(process);
    process.start(QString::fromStdString(program), list);
    ProcessResult result;
    if (!process.waitForStarted(timeLimitMs))
        return result;
    if (!process.waitForFinished(timeLimitMs)) {
        process.kill();
        process.waitForFinished(timeLimitMs);
        return result;
    }
    result.finished = process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.output = process.readAllStandardOutput().toStdString();
    result.errors = process.readAllStandardError().toStdString();
    return result;
}

// The text in single quotes for the shell.
inline std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The exit code of the shell command, -1 when it could not be run, crashed or
// took longer than `seconds`.
inline int runCommand(const std::string& command, unsigned seconds) {
    const ProcessResult result = runProcess("sh", {"-c", command}, static_cast<int>(seconds) * 1000);
    return result.finished ? result.exitCode : -1;
}

// Whether the program is on the PATH.
inline bool programInstalled(const std::string& program) {
    return runCommand("command -v " + shellQuoted(program) + " >/dev/null", 10) == 0;
}

// Whether libxml2's xmllint accepts the file as valid against the schema.
inline bool xmllintAccepts(const std::filesystem::path& schema, const std::filesystem::path& file) {
    const ProcessResult result = runProcess("xmllint", {"--noout", "--schema", schema.string(), file.string()});
    return result.finished && result.exitCode == 0;
}

} // namespace testing_support
