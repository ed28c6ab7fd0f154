#pragma once

#include "testing/ExternalCommand.h"

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// The compiler's strict C11 checks, with warnings as errors, on the sources,
// linked into `output` (or only compiled, with `-c` among `extra`): generated
// C is checked by a real compiler rather than by reading it.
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

} // namespace testing_support
