#include "orvogen/gen/session/CMakeSession.h"

#include "orvoutil/gen/GeneratedFile.h"

#include <functional>
#include <utility>

namespace orvogen::gen::session {

bool CMakeSession::Entry::operator<(const Entry& other) const {
    if (path != other.path)
        return path < other.path;
    return std::owner_less<std::shared_ptr<orvoutil::gen::GeneratedFile>>()(file, other.file);
}

void CMakeSession::addHeader(const std::string& group, const std::shared_ptr<orvoutil::gen::GeneratedFile>& file) {
    add(group, "HDRS", {file->getRelativePath(), file});
}

void CMakeSession::addHeader(const std::string& group, const std::filesystem::path& path) {
    add(group, "HDRS", {path, nullptr});
}

void CMakeSession::addSource(const std::string& group, const std::shared_ptr<orvoutil::gen::GeneratedFile>& file) {
    add(group, "SRCS", {file->getRelativePath(), file});
}

void CMakeSession::addSource(const std::string& group, const std::filesystem::path& path) {
    add(group, "SRCS", {path, nullptr});
}

void CMakeSession::add(const std::string& group, const std::string& kind, Entry entry) {
    const std::string list = group.empty() ? kind : group + "_" + kind;
    m_groups[group].insert(list);
    m_lists[list].insert(std::move(entry));
}

} // namespace orvogen::gen::session
