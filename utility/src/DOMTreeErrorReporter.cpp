/*
 * Collects the warnings, errors and fatal errors of a parse into one text, each headed by its
 * severity and place. None of the handlers throws, so whoever runs the parse has to ask for the
 * result afterwards, and call resetErrors() before the next one.
 */
#include "util/DOMTreeErrorReporter.h"

#include "util/XmlString.h"

#include <xercesc/sax/SAXParseException.hpp>

namespace util {

DOMTreeErrorReporter::~DOMTreeErrorReporter() = default;

void DOMTreeErrorReporter::warning(const xercesc::SAXParseException& exception) {
    collect("Warning", exception);
}

void DOMTreeErrorReporter::error(const xercesc::SAXParseException& exception) {
    collect("Error", exception);
}

void DOMTreeErrorReporter::fatalError(const xercesc::SAXParseException& exception) {
    collect("Fatal error", exception);
}

void DOMTreeErrorReporter::resetErrors() {
    m_sawErrors = false;
    m_messages.clear();
}

void DOMTreeErrorReporter::collect(const char* severity, const xercesc::SAXParseException& exception) {
    // Set for warnings too, so the flag alone does not mean that the parse failed.
    m_sawErrors = true;
    // The separator goes before every message but the first.
    if (!m_messages.empty())
        m_messages += '\n';
    m_messages += std::string(severity) + " at file \"" + toStdString(exception.getSystemId()) +
                  "\", line " + std::to_string(exception.getLineNumber()) + ", column " +
                  std::to_string(exception.getColumnNumber()) + ":\n" +
                  toStdString(exception.getMessage());
}

} // namespace util
