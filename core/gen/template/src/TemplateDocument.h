#pragma once

// Where a template's document lies, shared by the template and its code references.

#include "util/XmlString.h"

#include <filesystem>
#include <string>
#include <xercesc/dom/DOMDocument.hpp>

namespace orvogen::template_document {

// The local path of the document: the parser names a file it read
// "file://" followed by its absolute path as it is, nothing percent-encoded,
// so only the scheme is removed. Empty without a document or location.
inline std::filesystem::path localPath(const xercesc::DOMDocument* document) {
    if (!document || !document->getDocumentURI())
        return {};
    const std::string uri = util::toStdString(document->getDocumentURI());
    const std::string scheme = "file://";
    return uri.starts_with(scheme) ? uri.substr(scheme.size()) : uri;
}

} // namespace orvogen::template_document
