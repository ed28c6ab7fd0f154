/*
 * Answers the parser's requests for external entities with local files from the registered search
 * paths. A name that is not a plain relative path below such a directory gets null.
 */
#include "util/DOMEntityResolver.h"

#include "util/XmlString.h"

#include <xercesc/framework/LocalFileInputSource.hpp>

namespace util {

namespace {

// Only a relative path that stays below the directory it is joined to; a ':'
// marks a URL scheme.
bool staysInside(const std::filesystem::path& name) {
    if (name.empty() || name.is_absolute() || name.native().find(':') != std::string::npos)
        return false;
    // Inner steps are folded before the test: "a/../b.xsd" becomes "b.xsd" and passes,
    // "a/../../b.xsd" becomes "../b.xsd" and is refused.
    const std::filesystem::path normal = name.lexically_normal();
    return !normal.empty() && *normal.begin() != ".." && normal != ".";
}

} // namespace

DOMEntityResolver::~DOMEntityResolver() = default;

void DOMEntityResolver::addSearchPath(const std::filesystem::path& directory) {
    m_searchPaths.push_back(directory);
}

xercesc::InputSource* DOMEntityResolver::resolveEntity(const XMLCh* /*publicId*/, const XMLCh* systemId) {
    if (!systemId)
        return nullptr;
    const std::filesystem::path name(toStdString(systemId));
    if (!staysInside(name))
        return nullptr;
    // Directories are tried in the order they were added, and the first that has the file wins.
    for (const std::filesystem::path& directory : m_searchPaths) {
        const std::filesystem::path candidate = directory / name;
        if (std::filesystem::exists(candidate))
            return new xercesc::LocalFileInputSource(XmlString(candidate.string()));
    }
    return nullptr;
}

} // namespace util
