#pragma once

// Where a save runs out of room, to see what it does then: a bound on the
// size of the files this process writes, and a small file system (64 KiB
// unless told) for one child process.

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

// Runs `body` while the files this process writes may grow to `bytes` only:
// a write past them fails with "File too large".
inline void withFileSizeLimit(rlim_t bytes, const std::function<void()>& body) {
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previousLimit{};
    getrlimit(RLIMIT_FSIZE, &previousLimit);
    rlimit small = previousLimit;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
    body();
    setrlimit(RLIMIT_FSIZE, &previousLimit);
    std::signal(SIGXFSZ, previousHandler);
}

// Mounts a file system of `size` (as tmpfs reads it: "64k") on the directory, for this
// process alone, through a user namespace as an ordinary user may; false where the
// system does not allow it.
inline bool mountSmallFileSystem(const std::filesystem::path& directory, const std::string& size = "64k") {
    const uid_t user = getuid();
    const gid_t group = getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    for (const auto& [file, text] : {std::pair<const char*, std::string>{"/proc/self/setgroups", "deny"},
                                     {"/proc/self/uid_map", "0 " + std::to_string(user) + " 1"},
                                     {"/proc/self/gid_map", "0 " + std::to_string(group) + " 1"}}) {
        std::ofstream map(file);
        map << text;
        map.close();
        if (map.fail())
            return false;
    }
    return mount("none", directory.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
}

// Runs `body` in a child process that has the small file system on the directory
// and returns its result; nothing where the system allows no such file system.
inline std::optional<std::string> onSmallFileSystem(const std::filesystem::path& directory,
                                                    const std::function<std::string()>& body,
                                                    const std::string& size = "64k") {
    constexpr int unavailable = 2;
    int channel[2];
    if (pipe(channel) != 0)
        return "no pipe to the child process";
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (!mountSmallFileSystem(directory, size))
            _exit(unavailable);
        const std::string result = body();
        _exit(write(channel[1], result.data(), result.size()) == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    close(channel[1]);
    std::string result;
    char buffer[4096];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<std::size_t>(got));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == unavailable)
        return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child process failed with status " + std::to_string(status);
    return result;
}

} // namespace testing_support
