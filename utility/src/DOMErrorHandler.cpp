/*
 * Collects what a DOM parser reports into one text and two flags, one set by every report, the
 * other only by those that are no warning. Reports add up until resetErrors() clears them, so a
 * handler used for several parses needs that call in between.
 */
#include "util/DOMErrorHandler.h"

#include "util/XmlString.h"

#include <xercesc/dom/DOMError.hpp>
#include <xercesc/dom/DOMLocator.hpp>

namespace util {

namespace {

const char* severityText(short severity) {
    switch (severity) {
    case xercesc::DOMError::DOM_SEVERITY_WARNING:
        return "Warning";
    case xercesc::DOMError::DOM_SEVERITY_ERROR:
        return "Error";
    // A severity other than the two above is treated as fatal.
    default:
        return "Fatal error";
    }
}

} // namespace

DOMErrorHandler::~DOMErrorHandler() = default;

bool DOMErrorHandler::handleError(const xercesc::DOMError& error) {
    m_sawErrors = true;
    if (error.getSeverity() != xercesc::DOMError::DOM_SEVERITY_WARNING)
        m_sawFailures = true;
    const xercesc::DOMLocator* location = error.getLocation();
    if (!m_messages.empty())
        m_messages += '\n';
    m_messages += std::string(severityText(error.getSeverity())) + " at line " +
                  std::to_string(location ? location->getLineNumber() : 0) + ", char " +
                  std::to_string(location ? location->getColumnNumber() : 0) + ":\n" +
                  toStdString(error.getMessage());
    // True asks the parser to carry on, so that later errors are collected too.
    return true;
}

void DOMErrorHandler::resetErrors() {
    m_sawErrors = false;
    m_sawFailures = false;
    m_messages.clear();
}

} // namespace util
