#pragma once

#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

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
    // The largest record read, and its longest line: far beyond what a
    // generation writes, and what keeps a hostile file from filling memory.
    static constexpr std::size_t maximumSize = 64 * 1024 * 1024;
    static constexpr std::size_t maximumLineLength = 8192;

    // The record the directory keeps, empty when it keeps none. A line that
    // names no place inside the directory (an absolute path, one with "..",
    // one holding a control character such as NUL) is skipped and counted in
    // skippedLines. Throws util::Exception, naming the record's file, when
    // the record is a symbolic link or anything but a regular file (a FIFO, a
    // device), is larger than maximumSize, has a line longer than
    // maximumLineLength, or cannot be read: nothing is then to be removed.
    static GenerationRecord read(const std::filesystem::path& directory);
    // Whether the directory holds a record that is a regular file.
    static bool isKeptIn(const std::filesystem::path& directory);

    // The numbers (from 1) of the lines read that were skipped.
    const std::vector<std::size_t>& skippedLines() const { return m_skippedLines; }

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
    // itself. Every entry is reached through folders opened one by one
    // without following a link, and removed relative to the folder holding
    // it, so that nothing renamed or swapped meanwhile redirects a removal:
    // a symbolic link that stands where a recorded file or tree is, is
    // removed itself; one on the way to it keeps the entry from being
    // touched. False, with the first failure (the path and the reason), when
    // something could not be removed; the record then stays.
    bool removeFrom(const std::filesystem::path& directory, std::string& failure) const;

private:
    std::set<std::filesystem::path> m_files;
    std::set<std::filesystem::path> m_folders;
    std::set<std::filesystem::path> m_trees;
    std::vector<std::size_t> m_skippedLines;
};

} // namespace orvogen::gen
