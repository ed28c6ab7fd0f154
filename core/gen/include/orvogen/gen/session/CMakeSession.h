#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace orvoutil::gen {
class GeneratedFile;
}

namespace orvogen::gen::session {

// The build list of one generation run: every generated header and source,
// and every file of the platform, under its build group. The named groups
// become static libraries, the empty group the program itself. The session
// holds a share of each generated file until the build list is written.
class CMakeSession {
public:
    // A path relative to the output directory and the generated file it
    // names, none for a platform file.
    struct Entry {
        std::filesystem::path path;
        std::shared_ptr<orvoutil::gen::GeneratedFile> file;

        // By path, then by file; a file listed twice is one entry.
        bool operator<(const Entry& other) const;
    };
    using Entries = std::set<Entry>;
    // List name ("HDRS", "units_SRCS", ...) to its entries, in byte order.
    using Lists = std::map<std::string, Entries>;
    // Group name to the names of its lists, in byte order.
    using Groups = std::map<std::string, std::set<std::string>>;

    static std::shared_ptr<CMakeSession> create() { return std::make_shared<CMakeSession>(); }

    void addHeader(const std::string& group, const std::shared_ptr<orvoutil::gen::GeneratedFile>& file);
    void addHeader(const std::string& group, const std::filesystem::path& path);
    void addSource(const std::string& group, const std::shared_ptr<orvoutil::gen::GeneratedFile>& file);
    void addSource(const std::string& group, const std::filesystem::path& path);

    const Lists& getLists() const { return m_lists; }
    const Groups& getGroups() const { return m_groups; }

private:
    void add(const std::string& group, const std::string& kind, Entry entry);

    Lists m_lists;
    Groups m_groups;
};

} // namespace orvogen::gen::session
