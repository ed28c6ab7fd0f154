#pragma once

#include <filesystem>
#include <vector>
#include <xercesc/sax/EntityResolver.hpp>

namespace util {

// Finds the schemas and entities that documents name in the search directories,
// and nowhere else: a name that is not a plain relative path inside them (an
// absolute path, a URL, a path that climbs out with "..") resolves to nothing,
// and the parser does not look for it on its own.
class DOMEntityResolver : public xercesc::EntityResolver {
public:
    ~DOMEntityResolver() override;

    void addSearchPath(const std::filesystem::path& directory);

    // A new input source for the first search directory that holds the system
    // identifier, else null. The public identifier is not used.
    xercesc::InputSource* resolveEntity(const XMLCh* publicId, const XMLCh* systemId) override;

private:
    std::vector<std::filesystem::path> m_searchPaths;
};

} // namespace util
