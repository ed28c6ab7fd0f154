#pragma once

#include <cstddef>
#include <filesystem>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/sax/InputSource.hpp>
#include <zeb/core/memory/ByteArray.h>

namespace util {

// Access to the process-wide validating parser and writer. The objects hold
// nothing: while at least one exists, the XML library runs and one parser and
// one writer serve every load and save. Every document is validated against
// the schemas it names, which are looked up only in the global search
// directories; a document with a DOCTYPE, deeper nesting or more attribute
// text than any file of ours fails its load. Loads and saves must stay in one
// thread at a time.
class XmlSerializer {
public:
    XmlSerializer();
    XmlSerializer(const XmlSerializer&) = delete;
    XmlSerializer& operator=(const XmlSerializer&) = delete;
    virtual ~XmlSerializer();

    // With adopt the caller owns the document and releases it; otherwise the
    // parser keeps it until releaseDocuments or until the last serializer goes.
    virtual xercesc::DOMDocument* load(const std::filesystem::path& file, bool adopt);
    // `path` only names the document in messages.
    virtual xercesc::DOMDocument* loadFromMem(const zeb::core::memory::ByteArray& bytes, bool adopt,
                                              const std::filesystem::path& path);
    virtual xercesc::DOMDocument* loadFromMem(const char* bytes, std::size_t length, bool adopt,
                                              const std::filesystem::path& path);
    virtual xercesc::DOMDocument* loadFromInputSource(xercesc::InputSource& source, bool adopt,
                                                      const std::filesystem::path& path);

    // Writes UTF-8 with a byte order mark, an XML declaration and indentation,
    // through a temporary file in the same directory that then replaces the
    // file: a failed save leaves the previous file as it was.
    virtual void save(xercesc::DOMDocument* document, const std::filesystem::path& file);
    virtual zeb::core::memory::ByteArray saveToMem(xercesc::DOMDocument* document);

    xercesc::DOMImplementation* getDOMImplementation();
    // Releases every document the parser still owns.
    void releaseDocuments();

    static void addGlobalEntityResolverSearchPath(const std::filesystem::path& directory);
};

} // namespace util
