#pragma once

#include <filesystem>
#include <string>

namespace orvogen::gen {

// What keeps a directory from receiving a generated tree and its build.
struct OutputDirectoryProblem {
    enum class Kind {
        none,
        // Its path holds a part that the build tools would not take as part
        // of a path (unbuildablePathPart).
        unbuildablePart,
        // A symbolic link: whoever made it decides where the tree goes.
        symbolicLink,
        // Another user's directory: that user could change the tree between
        // generation, build and upload.
        otherOwner,
    };

    Kind kind = Kind::none;
    // The part of the path, for unbuildablePart.
    std::string part;
};

// The first part of the path that the build would read as something else:
// CMake's quote, escape character and list separator, make's rule and
// order-only separators and wildcard brackets, a variable reference that the
// programs running the build tools expand, a control character (shown as
// \xNN), or a blank ending the path (" "); empty when there is none.
std::string unbuildablePathPart(const std::filesystem::path& path);
// Why the build tools misread that part, to follow the part in a message.
std::string unbuildablePartReason(const std::string& part);

// What is wrong with generating into the directory, which need not exist yet.
OutputDirectoryProblem outputDirectoryProblem(const std::filesystem::path& directory);
// The problem as a sentence naming the directory.
std::string describe(const OutputDirectoryProblem& problem, const std::filesystem::path& directory);

} // namespace orvogen::gen
