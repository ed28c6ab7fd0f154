#include "orvogen/gen/GenerationRecord.h"

#include "orvoutil/gen/GeneratedFile.h"

#include <fstream>
#include <string>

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

// Whether every folder on the way from the directory to the entry is a real
// folder there, no link: an entry behind a link or a missing folder is
// left alone.
bool reachableWithoutLinks(const fs::path& directory, const fs::path& entry) {
    fs::path folder = directory;
    for (const fs::path& part : entry.parent_path()) {
        folder /= part;
        std::error_code ignored;
        if (fs::symlink_status(folder, ignored).type() != fs::file_type::directory)
            return false;
    }
    return true;
}

// Keeps the first error of several steps.
void keepFirst(std::error_code& first, const std::error_code& error) {
    if (error && !first)
        first = error;
}

} // namespace

GenerationRecord GenerationRecord::read(const fs::path& directory) {
    GenerationRecord record;
    std::ifstream in(directory / fileName);
    for (std::string line; std::getline(in, line);) {
        const auto entry = [&line](const std::string& kind) {
            return line.starts_with(kind) ? fs::path(line.substr(kind.size())) : fs::path();
        };
        if (const fs::path file = entry(fileKind); staysInside(file))
            record.m_files.insert(file);
        else if (const fs::path folder = entry(folderKind); staysInside(folder))
            record.m_folders.insert(folder);
        else if (const fs::path tree = entry(treeKind); staysInside(tree))
            record.m_trees.insert(tree);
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

bool GenerationRecord::removeFrom(const fs::path& directory, std::error_code& error) const {
    error.clear();
    const auto statusOf = [](const fs::path& path) {
        std::error_code ignored;
        return fs::symlink_status(path, ignored).type();
    };
    for (const fs::path& tree : m_trees) {
        if (!reachableWithoutLinks(directory, tree) || statusOf(directory / tree) == fs::file_type::not_found)
            continue;
        std::error_code failed;
        fs::remove_all(directory / tree, failed);
        keepFirst(error, failed);
    }
    for (const fs::path& file : m_files) {
        const fs::file_type type = statusOf(directory / file);
        if (!reachableWithoutLinks(directory, file) || type == fs::file_type::not_found ||
            type == fs::file_type::directory)
            continue;
        std::error_code failed;
        fs::remove(directory / file, failed);
        keepFirst(error, failed);
    }
    // Deepest first: a folder sorts before the folders inside it.
    for (auto folder = m_folders.rbegin(); folder != m_folders.rend(); ++folder) {
        const fs::path path = directory / *folder;
        std::error_code failed;
        if (!reachableWithoutLinks(directory, *folder) || statusOf(path) != fs::file_type::directory ||
            !fs::is_empty(path, failed))
            continue;
        fs::remove(path, failed);
        keepFirst(error, failed);
    }
    if (error)
        return false;
    fs::remove(directory / fileName, error);
    return !error;
}

} // namespace orvogen::gen
