#include "orvogen/gen/report/ReportDocument.h"

#include "util/XmlString.h"
#include "util/XmlVocabulary.h"

#include <xercesc/dom/DOMImplementation.hpp>

namespace orvogen::gen::report {

namespace {

const char* const xmlnsNamespace = "http://www.w3.org/2000/xmlns/";
const char* const schemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";

} // namespace

ReportDocument::ReportDocument()
    : m_document(m_serializer.getDOMImplementation()->createDocument(
          util::XmlString(util::vocabularyNamespace("report")), util::XmlString("rep:report"), nullptr)) {
    xercesc::DOMElement* report = root();
    report->setAttributeNS(util::XmlString(xmlnsNamespace), util::XmlString("xmlns:xsi"),
                           util::XmlString(schemaInstanceNamespace));
    report->setAttributeNS(util::XmlString(schemaInstanceNamespace), util::XmlString("xsi:schemaLocation"),
                           util::XmlString(util::vocabularySchemaLocation("report")));
    report->setAttributeNS(util::XmlString(xmlnsNamespace), util::XmlString("xmlns:kv"),
                           util::XmlString(util::vocabularyNamespace("keyvalue")));
    report->setAttributeNS(util::XmlString(xmlnsNamespace), util::XmlString("xmlns:var"),
                           util::XmlString(util::vocabularyNamespace("variable")));
}

ReportDocument::~ReportDocument() {
    m_document->release();
}

void ReportDocument::save(const std::filesystem::path& file) {
    m_serializer.save(m_document, file);
}

} // namespace orvogen::gen::report
