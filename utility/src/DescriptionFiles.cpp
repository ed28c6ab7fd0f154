/*
 * Walks a directory tree and hands each regular file that the caller's test accepts to the
 * caller's reader. DescriptionWalk recurses between directory() and entry(), while guarded() logs
 * what goes wrong, so that one unreadable file does not keep the others from being read.
 */
#include "util/DescriptionFiles.h"

#include "orvoutil/Log.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <vector>

namespace util {

namespace {

class DescriptionWalk {
public:
    DescriptionWalk(const std::string& kind,
                    const std::function<bool(const std::filesystem::path&)>& isDescription,
                    const std::function<void(const std::filesystem::path&)>& read)
        : m_kind(kind), m_isDescription(isDescription), m_read(read) {}

    void directory(const std::filesystem::path& directory) {
        std::error_code error;
        // A path that is missing or no directory is passed over without a message.
        if (!std::filesystem::is_directory(directory, error))
            return;
        // The canonical path has its links resolved, so a link back to a directory still being
        // read is recognised and the recursion ends. Only ancestors are compared: a directory
        // reached by two separate ways is read twice.
        const std::filesystem::path real = std::filesystem::canonical(directory, error);
        if (error || std::find(m_ancestors.begin(), m_ancestors.end(), real) != m_ancestors.end())
            return;
        m_ancestors.push_back(real);
        // A directory that cannot be listed (no permission) is reported like a
        // file that cannot be read.
        guarded([&] {
            // The inner guard lets the loop go on after a failing entry; the outer one catches a
            // failure of the listing itself.
            for (const std::filesystem::directory_entry& entry :
                 std::filesystem::directory_iterator(directory))
                guarded([&] { this->entry(entry); });
        });
        m_ancestors.pop_back();
    }

private:
    void entry(const std::filesystem::directory_entry& entry) {
        if (entry.is_directory())
            directory(entry.path());
        else if (entry.is_regular_file() && m_isDescription(entry.path()))
            m_read(entry.path());
    }

    // Exceptions not derived from std::exception pass through and end the walk.
    template <class Action> void guarded(Action action) {
        try {
            action();
        } catch (const std::exception& exception) {
            orvoutil::Log::singleton()
                << orvoutil::Log::Error << "Error loading " << m_kind << ": " << exception.what() << '\n';
        }
    }

    // References to the caller's arguments, which must outlive the walk.
    const std::string& m_kind;
    const std::function<bool(const std::filesystem::path&)>& m_isDescription;
    const std::function<void(const std::filesystem::path&)>& m_read;
    // The real paths of the directories being read.
    std::vector<std::filesystem::path> m_ancestors;
};

} // namespace

void readDescriptionFiles(const std::filesystem::path& directory, const std::string& kind,
                          const std::function<bool(const std::filesystem::path&)>& isDescription,
                          const std::function<void(const std::filesystem::path&)>& read) {
    DescriptionWalk(kind, isDescription, read).directory(directory);
}

} // namespace util
