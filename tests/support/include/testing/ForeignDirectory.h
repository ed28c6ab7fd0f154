#pragma once

#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace testing_support {

// A directory that belongs to another user than the one running the test:
// made below `parent` and given to "nobody" when the test runs as root,
// else the file system's root, which an ordinary user does not own.
inline std::filesystem::path directoryOfAnotherUser(const std::filesystem::path& parent) {
    if (::geteuid() != 0)
        return "/";
    const std::filesystem::path directory = parent / "of-another-user";
    std::filesystem::create_directories(directory);
    constexpr uid_t nobody = 65534;
    if (::chown(directory.c_str(), nobody, nobody) != 0)
        throw std::runtime_error("chown failed");
    return directory;
}

} // namespace testing_support
