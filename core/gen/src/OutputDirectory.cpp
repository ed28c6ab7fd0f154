#include "orvogen/gen/OutputDirectory.h"

#include "util/InQuotes.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace orvogen::gen {

namespace {

bool isControlCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

std::string controlCharacterText(char c) {
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02x", static_cast<unsigned>(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

std::string unbuildablePathPart(const std::filesystem::path& path) {
    const std::string text = path.string();
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"' || c == '\\' || c == ';' || c == ':' || c == '|' || c == '[' || c == ']')
            return std::string(1, c);
        if (c == '$' && at + 1 < text.size() && text[at + 1] == '{')
            return "${";
        if (isControlCharacter(c))
            return controlCharacterText(c);
    }
    if (text.ends_with(' '))
        return " ";
    return std::string();
}

std::string unbuildablePartReason(const std::string& part) {
    if (part == "\"")
        return "which ends a quoted argument in the files CMake writes for itself";
    if (part == "\\")
        return "which CMake reads as the start of an escape sequence";
    if (part == ";")
        return "which CMake reads as a list separator";
    if (part == ":")
        return "which make reads as the end of a rule's target";
    if (part == "|")
        return "which make reads as the start of a rule's order-only prerequisites";
    if (part == "[" || part == "]")
        return "which make reads as part of a wildcard pattern";
    if (part == " ")
        return "a blank at the end, which CMake drops from the directories it hands to the compiler";
    if (part == "${")
        return "which the programs that start the build tools replace by a variable's value";
    return "a control character, which the build tools do not take in a file name";
}

OutputDirectoryProblem outputDirectoryProblem(const std::filesystem::path& directory) {
    if (std::string part = unbuildablePathPart(directory); !part.empty())
        return {OutputDirectoryProblem::Kind::unbuildablePart, std::move(part)};
    struct stat status {};
    if (::lstat(directory.c_str(), &status) != 0)
        return {};
    if (S_ISLNK(status.st_mode))
        return {OutputDirectoryProblem::Kind::symbolicLink, std::string()};
    if (S_ISDIR(status.st_mode) && status.st_uid != ::geteuid())
        return {OutputDirectoryProblem::Kind::otherOwner, std::string()};
    return {};
}

std::string describe(const OutputDirectoryProblem& problem, const std::filesystem::path& directory) {
    const std::string named = "The output directory " + util::inQuotes(directory.string());
    switch (problem.kind) {
    case OutputDirectoryProblem::Kind::unbuildablePart:
        return named + " holds " + util::inQuotes(problem.part) + ", " + unbuildablePartReason(problem.part) +
               ": generate into a directory whose path holds none.";
    case OutputDirectoryProblem::Kind::symbolicLink:
        return named + " is a symbolic link: whoever made it decides where the generated code goes. "
                       "Generate into the directory itself.";
    case OutputDirectoryProblem::Kind::otherOwner:
        return named + " belongs to another user, who could change the generated code before it is built "
                       "and uploaded. Generate into a directory of your own.";
    case OutputDirectoryProblem::Kind::none:
        break;
    }
    return std::string();
}

} // namespace orvogen::gen
