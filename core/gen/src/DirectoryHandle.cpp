#include "DirectoryHandle.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace orvogen::gen {

namespace {

constexpr int directoryHandleFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

std::error_code directoryHandleLastError() {
    return {errno, std::generic_category()};
}

void directoryHandleKeepFirst(std::error_code& first, const std::error_code& error) {
    if (error && !first)
        first = error;
}

} // namespace

std::optional<DirectoryHandle> DirectoryHandle::open(const std::filesystem::path& folder,
                                                     std::error_code& error) {
    const int descriptor = ::open(folder.c_str(), directoryHandleFlags);
    if (descriptor < 0) {
        error = directoryHandleLastError();
        return std::nullopt;
    }
    error.clear();
    return DirectoryHandle(descriptor);
}

DirectoryHandle::DirectoryHandle(DirectoryHandle&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)) {}

DirectoryHandle& DirectoryHandle::operator=(DirectoryHandle&& other) noexcept {
    if (this != &other) {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = std::exchange(other.m_descriptor, -1);
    }
    return *this;
}

DirectoryHandle::~DirectoryHandle() {
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

std::optional<DirectoryHandle> DirectoryHandle::child(const std::string& name, std::error_code& error) const {
    const int descriptor = ::openat(m_descriptor, name.c_str(), directoryHandleFlags);
    if (descriptor < 0) {
        error = directoryHandleLastError();
        return std::nullopt;
    }
    error.clear();
    return DirectoryHandle(descriptor);
}

bool DirectoryHandle::removeFile(const std::string& name, std::error_code& error) const {
    error.clear();
    if (::unlinkat(m_descriptor, name.c_str(), 0) == 0)
        return true;
    // Linux says EISDIR for a folder (EPERM is a refusal there).
    if (errno != ENOENT && errno != EISDIR)
        error = directoryHandleLastError();
    return false;
}

bool DirectoryHandle::removeEmptyFolder(const std::string& name, std::error_code& error) const {
    error.clear();
    if (::unlinkat(m_descriptor, name.c_str(), AT_REMOVEDIR) == 0)
        return true;
    if (errno != ENOENT && errno != ENOTDIR && errno != ENOTEMPTY && errno != EEXIST)
        error = directoryHandleLastError();
    return false;
}

void DirectoryHandle::removeTree(const std::string& name, std::error_code& error) const {
    std::error_code opened;
    const std::optional<DirectoryHandle> folder = child(name, opened);
    if (!folder) {
        if (opened == std::errc::no_such_file_or_directory)
            return;
        // A link or a file stands there: it goes, what it names stays.
        if (opened == std::errc::too_many_symbolic_link_levels || opened == std::errc::not_a_directory) {
            std::error_code removed;
            removeFile(name, removed);
            directoryHandleKeepFirst(error, removed);
            return;
        }
        directoryHandleKeepFirst(error, opened);
        return;
    }
    folder->removeEntries(error);
    std::error_code removed;
    removeEmptyFolder(name, removed);
    directoryHandleKeepFirst(error, removed);
}

void DirectoryHandle::removeEntries(std::error_code& error) const {
    // A description of its own, so that reading the entries moves no offset
    // the handle shares; the names are taken first, then removed.
    const int listing = ::openat(m_descriptor, ".", directoryHandleFlags);
    if (listing < 0) {
        directoryHandleKeepFirst(error, directoryHandleLastError());
        return;
    }
    DIR* entries = ::fdopendir(listing);
    if (!entries) {
        directoryHandleKeepFirst(error, directoryHandleLastError());
        ::close(listing);
        return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(entries);
    for (const std::string& name : names)
        removeTree(name, error);
}

} // namespace orvogen::gen
