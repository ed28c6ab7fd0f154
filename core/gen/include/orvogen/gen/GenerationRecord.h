#pragma once

#include <filesystem>
#include <set>
#include <system_error>

namespace orvogen::gen {

// What code generation has put into an output directory and not removed
// since: the files it wrote, the folders it made for them, and trees that
// are wholly its own (the build directory). The directory keeps the record in
// the text file "generated-files.txt", one entry a line, so that cleaning the
// directory before a generation removes these and nothing else it holds.
// Paths are relative to the output directory.
class GenerationRecord {
public:
    static const std::filesystem::path fileName; // "generated-files.txt"

    // The record the directory keeps, empty when it keeps none. A line that
    // names no place inside the directory (an absolute path, one with "..")
    // is left out.
    static GenerationRecord read(const std::filesystem::path& directory);
    static bool isKeptIn(const std::filesystem::path& directory);

    // A file, and every folder on the way to it.
    void addFile(const std::filesystem::path& file);
    // A tree removed whole.
    void addTree(const std::filesystem::path& tree);
    bool holdsTree(const std::filesystem::path& tree) const;

    // Replaces the directory's record (atomically); util::Exception when it
    // cannot be written.
    void write(const std::filesystem::path& directory) const;

    // Removes from the directory the recorded files and trees, then the
    // recorded folders that are empty then, deepest first, then the record
    // itself. A symbolic link is never followed: one that stands where a
    // recorded file or tree is, is removed itself; one on the way to it keeps
    // the entry from being touched. False, with the first error, when
    // something could not be removed; the record then stays.
    bool removeFrom(const std::filesystem::path& directory, std::error_code& error) const;

private:
    std::set<std::filesystem::path> m_files;
    std::set<std::filesystem::path> m_folders;
    std::set<std::filesystem::path> m_trees;
};

} // namespace orvogen::gen
