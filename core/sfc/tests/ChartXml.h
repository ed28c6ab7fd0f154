#pragma once

#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/XMLGenerator.h"
#include "util/XmlSerializer.h"
#include "util/XmlString.h"
#include "util/XmlVocabulary.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>

namespace chart_testing {

// The chart part of a project file as text, around the given md:sfc elements.
inline std::string sfcs(const std::string& content) {
    return "<md:sfcs xmlns:md=\"" + util::vocabularyNamespace("model") + "\">" + content + "</md:sfcs>";
}

// A document parsed with namespaces and without validation: the project
// file's schema is not the chart's business. The XML library runs while it exists.
class ParsedChart {
public:
    explicit ParsedChart(const std::string& text) : m_parser(std::make_unique<xercesc::XercesDOMParser>()) {
        m_parser->setDoNamespaces(true);
        xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()), text.size(),
                                          util::XmlString("charts"));
        m_parser->parse(source);
        if (m_parser->getErrorCount() != 0 || !m_parser->getDocument())
            throw std::runtime_error("unreadable charts");
    }

    // The md:sfc children of md:sfcs, in order.
    std::vector<const xercesc::DOMElement*> charts() const {
        std::vector<const xercesc::DOMElement*> elements;
        for (auto* node = m_parser->getDocument()->getDocumentElement()->getFirstChild(); node;
             node = node->getNextSibling()) {
            if (node->getNodeType() == xercesc::DOMNode::ELEMENT_NODE)
                elements.push_back(static_cast<const xercesc::DOMElement*>(node));
        }
        return elements;
    }

private:
    util::XmlSerializer m_running;
    std::unique_ptr<xercesc::XercesDOMParser> m_parser;
};

// The charts written by the chart writer into a new md:sfcs, as file text.
inline std::string written(const std::vector<std::shared_ptr<orvogen::sfc::Model>>& charts) {
    util::XmlSerializer serializer;
    xercesc::DOMDocument* document = serializer.getDOMImplementation()->createDocument(
        util::XmlString(util::vocabularyNamespace("model")), util::XmlString("md:sfcs"), nullptr);
    orvogen::sfc::XMLGenerator writer(document->getDocumentElement(),
                                      orvogen::gen::session::SerializationIdSession::create());
    for (const auto& chart : charts)
        chart->acceptGenerator(writer);
    const zeb::core::memory::ByteArray bytes = serializer.saveToMem(document);
    document->release();
    return std::string(reinterpret_cast<const char*>(bytes.constData()), bytes.size());
}

} // namespace chart_testing
