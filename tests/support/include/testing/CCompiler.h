#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <string>
#include <vector>

// Runs a C compiler, or a program it built, on behalf of a test: generated C
// is checked by a real compiler rather than by reading it.
namespace testing_support {

struct ProcessResult {
    bool finished = false; // false: could not start, crashed or took longer than the limit
    int exitCode = -1;
    std::string output; // standard output
    std::string errors; // standard error
};

inline ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                                int timeLimitMs = 60000) {
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    QProcess process;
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

// The compiler's strict C11 checks, with warnings as errors, on the sources,
// linked into `executable` (or only compiled, with `-c` among `extra`).
inline ProcessResult compileC(const std::string& compiler, const std::vector<std::filesystem::path>& sources,
                              const std::filesystem::path& output, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> arguments = {"-std=c11", "-Wall", "-Wextra", "-Werror", "-pedantic"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    for (const std::filesystem::path& source : sources)
        arguments.push_back(source.string());
    arguments.push_back("-o");
    arguments.push_back(output.string());
    return runProcess(compiler, arguments);
}

// Whether `program` can be found and started (for tests that need a cross
// compiler that may be missing).
inline bool haveProgram(const std::string& program) {
    return runProcess(program, {"--version"}, 10000).finished;
}

} // namespace testing_support
