#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>

#include "orvoutil/Log.h"
#include "testing/BuildTree.h"
#include "testing/CapturedLog.h"
#include "util/XmlSerializer.h"
#include "util/XmlString.h"
#include "util/XmlVocabulary.h"

namespace model_testing {

using testing_support::CapturedLog;

inline std::filesystem::path dataDirectory() {
    return testing_support::sourceDir() / "data";
}

// Lets the serializer resolve the schemas of the installation data.
inline void useSchemaDirectory() {
    static const bool added = [] {
        util::XmlSerializer::addGlobalEntityResolverSearchPath(dataDirectory() / "schemas");
        return true;
    }();
    (void)added;
}

// A fresh directory below the system's temporary directory, removed with its contents.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvogen-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~TemporaryDirectory() { std::filesystem::remove_all(m_path); }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    std::filesystem::path file(const std::string& name, const std::string& content) const {
        const std::filesystem::path path = m_path / name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

private:
    std::filesystem::path m_path;
};

// A type table document with the given content of its root element.
inline std::string typeTable(const std::string& content) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<types:table xmlns:types=\"" +
           util::vocabularyNamespace("types") +
           "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"" +
           util::vocabularySchemaLocation("types") + "\">" + content + "</types:table>\n";
}

// Whether libxml2's xmllint accepts the file as valid against the schema.
inline bool xmllintAccepts(const std::filesystem::path& schema, const std::filesystem::path& file) {
    const std::string command =
        "xmllint --noout --schema '" + schema.string() + "' '" + file.string() + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Parses a fragment without validation, for readers whose vocabulary belongs to
// other descriptions. The XML library runs as long as the object exists.
class ParsedXml {
public:
    explicit ParsedXml(const std::string& text) : m_parser(std::make_unique<xercesc::XercesDOMParser>()) {
        m_parser->setDoNamespaces(true);
        xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()), text.size(),
                                          util::XmlString("fragment"));
        m_parser->parse(source);
        if (m_parser->getErrorCount() != 0 || !m_parser->getDocument())
            throw std::runtime_error("unreadable fragment");
    }

    const xercesc::DOMElement* root() const { return m_parser->getDocument()->getDocumentElement(); }

private:
    util::XmlSerializer m_running;
    std::unique_ptr<xercesc::XercesDOMParser> m_parser;
};

} // namespace model_testing
