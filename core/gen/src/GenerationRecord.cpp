#include "orvogen/gen/GenerationRecord.h"

#include "DirectoryHandle.h"
#include "orvoutil/gen/GeneratedFile.h"
#include "util/Exception.h"
#include "util/InQuotes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace orvogen::gen {

namespace fs = std::filesystem;

const fs::path GenerationRecord::fileName = "generated-files.txt";

namespace {

const std::string fileKind = "file ";
const std::string folderKind = "folder ";
const std::string treeKind = "tree ";

// A path that names a place below the directory: relative, and with no part
// that leads elsewhere.
bool staysInside(const fs::path& path) {
    if (path.empty() || path.has_root_path())
        return false;
    for (const fs::path& part : path)
        if (part == ".." || part == "." || part.empty())
            return false;
    return true;
}

// A path ends at a NUL byte for the system, and no generated name holds a
// control character: a line with one names nothing of the generation's.
bool holdsControlCharacter(const std::string& line) {
    return std::any_of(line.begin(), line.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

[[noreturn]] void refuseRecord(const fs::path& file, const std::string& why) {
    throw util::Exception("The generation record " + util::inQuotes(file.string()) + " " + why + ".");
}

// The record's bytes, none when there is no record. Opened without
// following a link and without waiting for a writer (a FIFO), then taken
// only when it is a regular file of bounded size.
std::string readRecordText(const fs::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return std::string();
        if (error == ELOOP)
            refuseRecord(file, "is a symbolic link");
        refuseRecord(file, std::string("cannot be opened: ") + std::strerror(error));
    }
    struct RecordCloser {
        int descriptor;
        ~RecordCloser() { ::close(descriptor); }
    } closer{descriptor};
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        refuseRecord(file, std::string("cannot be read: ") + std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        refuseRecord(file, "is not a regular file");
    const std::string tooLarge = "is larger than " + std::to_string(GenerationRecord::maximumSize) + " bytes";
    if (static_cast<std::uintmax_t>(status.st_size) > GenerationRecord::maximumSize)
        refuseRecord(file, tooLarge);
    // The file may still grow while it is read: the bound holds for what is read.
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            refuseRecord(file, std::string("cannot be read: ") + std::strerror(errno));
        if (count == 0)
            return text;
        text.append(buffer, static_cast<std::size_t>(count));
        if (text.size() > GenerationRecord::maximumSize)
            refuseRecord(file, tooLarge);
    }
}

// The folder holding the entry, opened folder by folder from the directory;
// none when a folder on the way is missing or is no folder (a link), and
// then an error only for another reason (no permission, say).
std::optional<DirectoryHandle> folderOf(const DirectoryHandle& directory, const fs::path& entry,
                                        std::error_code& error) {
    error.clear();
    std::optional<DirectoryHandle> folder;
    for (const fs::path& part : entry.parent_path()) {
        std::error_code opened;
        folder = (folder ? *folder : directory).child(part.string(), opened);
        if (!folder) {
            if (opened != std::errc::no_such_file_or_directory &&
                opened != std::errc::too_many_symbolic_link_levels && opened != std::errc::not_a_directory)
                error = opened;
            return std::nullopt;
        }
    }
    if (!folder) {
        std::error_code opened;
        folder = directory.child(".", opened);
        error = opened;
    }
    return folder;
}

} // namespace

GenerationRecord GenerationRecord::read(const fs::path& directory) {
    GenerationRecord record;
    const fs::path file = directory / fileName;
    const std::string text = readRecordText(file);
    std::size_t number = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (line.size() > maximumLineLength)
            refuseRecord(file, "has a line longer than " + std::to_string(maximumLineLength) +
                                   " characters (line " + std::to_string(number) + ")");
        if (line.empty() || line.front() == '#')
            continue;
        const auto entry = [&line](const std::string& kind) {
            return line.starts_with(kind) ? fs::path(line.substr(kind.size())) : fs::path();
        };
        if (holdsControlCharacter(line))
            record.m_skippedLines.push_back(number);
        else if (const fs::path recorded = entry(fileKind); staysInside(recorded))
            record.m_files.insert(recorded);
        else if (const fs::path folder = entry(folderKind); staysInside(folder))
            record.m_folders.insert(folder);
        else if (const fs::path tree = entry(treeKind); staysInside(tree))
            record.m_trees.insert(tree);
        else
            record.m_skippedLines.push_back(number);
    }
    return record;
}

bool GenerationRecord::isKeptIn(const fs::path& directory) {
    std::error_code ignored;
    return fs::is_regular_file(fs::symlink_status(directory / fileName, ignored));
}

void GenerationRecord::addFile(const fs::path& file) {
    const fs::path normal = file.lexically_normal();
    m_files.insert(normal);
    for (fs::path folder = normal.parent_path(); !folder.empty(); folder = folder.parent_path())
        m_folders.insert(folder);
}

void GenerationRecord::addTree(const fs::path& tree) {
    m_trees.insert(tree.lexically_normal());
}

bool GenerationRecord::holdsTree(const fs::path& tree) const {
    return m_trees.contains(tree.lexically_normal());
}

void GenerationRecord::write(const fs::path& directory) const {
    const auto file = orvoutil::gen::GeneratedFile::create(directory, "", fileName);
    *file << "# Code generation wrote what follows into this directory. Cleaning the directory before\n"
             "# a generation removes these and nothing else.\n";
    for (const fs::path& folder : m_folders)
        *file << folderKind << folder.generic_string() << '\n';
    for (const fs::path& entry : m_files)
        *file << fileKind << entry.generic_string() << '\n';
    for (const fs::path& tree : m_trees)
        *file << treeKind << tree.generic_string() << '\n';
    file->write(true);
}

bool GenerationRecord::removeFrom(const fs::path& directory, std::string& failure) const {
    failure.clear();
    const auto fail = [&failure, &directory](const fs::path& entry, const std::error_code& error) {
        if (error && failure.empty())
            failure = "Cannot remove " + util::inQuotes((directory / entry).string()) + ": " + error.message();
    };
    std::error_code error;
    const std::optional<DirectoryHandle> root = DirectoryHandle::open(directory, error);
    if (!root) {
        if (error == std::errc::no_such_file_or_directory)
            return true;
        fail(fs::path(), error);
        return false;
    }
    const auto inFolder = [&](const fs::path& entry, const auto& remove) {
        std::error_code reached;
        if (const std::optional<DirectoryHandle> folder = folderOf(*root, entry, reached)) {
            std::error_code removed;
            remove(*folder, entry.filename().string(), removed);
            fail(entry, removed);
        } else {
            fail(entry, reached);
        }
    };
    for (const fs::path& tree : m_trees)
        inFolder(tree, [](const DirectoryHandle& folder, const std::string& name, std::error_code& removed) {
            folder.removeTree(name, removed);
        });
    for (const fs::path& file : m_files)
        inFolder(file, [](const DirectoryHandle& folder, const std::string& name, std::error_code& removed) {
            folder.removeFile(name, removed);
        });
    // Deepest first: a folder sorts before the folders inside it.
    for (auto folder = m_folders.rbegin(); folder != m_folders.rend(); ++folder)
        inFolder(*folder, [](const DirectoryHandle& parent, const std::string& name, std::error_code& removed) {
            parent.removeEmptyFolder(name, removed);
        });
    if (!failure.empty())
        return false;
    root->removeFile(fileName.string(), error);
    fail(fileName, error);
    return failure.empty();
}

} // namespace orvogen::gen
