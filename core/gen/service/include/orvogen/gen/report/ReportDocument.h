#pragma once

#include "util/XmlSerializer.h"

#include <filesystem>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

namespace orvogen::gen::report {

// The DOM document of report.xml with its root "rep:report", which names its
// schema and declares the key-value and variable vocabularies. It keeps the
// XML library running while it lives and releases the document at its end.
class ReportDocument {
public:
    ReportDocument();
    ReportDocument(const ReportDocument&) = delete;
    ReportDocument& operator=(const ReportDocument&) = delete;
    ~ReportDocument();

    xercesc::DOMDocument* document() const { return m_document; }
    xercesc::DOMElement* root() const { return m_document->getDocumentElement(); }
    // Throws util::Exception when the file cannot be written; the previous file stays then.
    void save(const std::filesystem::path& file);

private:
    util::XmlSerializer m_serializer;
    xercesc::DOMDocument* m_document;
};

} // namespace orvogen::gen::report
