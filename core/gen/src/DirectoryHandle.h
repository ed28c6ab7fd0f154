#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace orvogen::gen {

// An open folder, reached without following a symbolic link, whose entries
// are removed by name relative to it: whatever another process renames or
// swaps meanwhile, nothing the handle does reaches a folder it was not
// opened on. Moves, does not copy.
class DirectoryHandle {
public:
    // The folder itself, not a link standing there; none, with the error,
    // when it is missing, no folder or a link.
    static std::optional<DirectoryHandle> open(const std::filesystem::path& folder, std::error_code& error);

    DirectoryHandle(DirectoryHandle&& other) noexcept;
    DirectoryHandle& operator=(DirectoryHandle&& other) noexcept;
    DirectoryHandle(const DirectoryHandle&) = delete;
    DirectoryHandle& operator=(const DirectoryHandle&) = delete;
    ~DirectoryHandle();

    // The folder entry `name`, opened the same way.
    std::optional<DirectoryHandle> child(const std::string& name, std::error_code& error) const;

    // Removes the entry `name` when it is no folder (a link goes itself).
    // False when there is none or it is a folder; an error only when it could
    // not be removed.
    bool removeFile(const std::string& name, std::error_code& error) const;
    // Removes the folder `name` when it is empty; false when there is none,
    // it is no folder or not empty.
    bool removeEmptyFolder(const std::string& name, std::error_code& error) const;
    // Removes the entry `name` with everything in it; a link or file there
    // goes itself. Keeps going past entries it cannot remove and reports
    // the first error.
    void removeTree(const std::string& name, std::error_code& error) const;

private:
    explicit DirectoryHandle(int descriptor) : m_descriptor(descriptor) {}
    // Removes every entry of this folder.
    void removeEntries(std::error_code& error) const;

    int m_descriptor = -1;
};

} // namespace orvogen::gen
