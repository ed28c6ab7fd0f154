#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

// The program's command line: "-h"/"--help" and the project files, named by
// "--file-open" or as plain arguments.
namespace tolvane::program {

enum class CommandLineOutcome {
    Run,
    // The options were shown on request: the program stops.
    HelpShown,
    // The parser refused the command line; its message and the options were
    // shown: the program stops.
    Rejected,
};

// Shows a text in an information box without parent, titled with the
// application's name, with one Ok button, and waits until it is closed.
void showInformation(const QString& text);

// Appends every project file named, in command-line order, to `files`.
// `show` presents the help and the refusal.
CommandLineOutcome parseCommandLine(int argc, const char* const* argv, std::vector<std::string>& files,
                                    const std::function<void(const QString&)>& show = showInformation);

// The project files named, each relative name taken from `directory` (where
// the program was started), so that they still name the same files once the
// program has changed its working directory. An empty name stays empty.
std::vector<std::string> absoluteFileNames(const std::vector<std::string>& files, const QString& directory);

} // namespace tolvane::program
