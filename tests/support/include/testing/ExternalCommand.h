#pragma once

// Programs that check our output independently (xmllint, compilers, CMake),
// run by tests under a time limit so that a hanging tool fails the test
// instead of stopping the run.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace testing_support {

// The text in single quotes for the shell.
inline std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The exit code of the shell command, killed after `seconds` (then 124 or
// 137), -1 when it could not be run.
inline int runCommand(const std::string& command, unsigned seconds) {
    const std::string limited = "timeout -k 5 " + std::to_string(seconds) + " sh -c " + shellQuoted(command);
    const int status = std::system(limited.c_str());
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether the program is on the PATH.
inline bool programInstalled(const std::string& program) {
    return runCommand("command -v " + shellQuoted(program) + " >/dev/null", 10) == 0;
}

// Whether libxml2's xmllint accepts the file as valid against the schema.
inline bool xmllintAccepts(const std::filesystem::path& schema, const std::filesystem::path& file) {
    return runCommand("xmllint --noout --schema " + shellQuoted(schema.string()) + " " +
                          shellQuoted(file.string()) + " >/dev/null 2>&1",
                      60) == 0;
}

} // namespace testing_support
