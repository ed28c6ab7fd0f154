#pragma once

#include <string>
#include <xercesc/sax/ErrorHandler.hpp>

namespace util {

// Collects the parser's warnings and errors since the last reset; any message,
// a warning included, makes a load fail.
class DOMTreeErrorReporter : public xercesc::ErrorHandler {
public:
    ~DOMTreeErrorReporter() override;

    void warning(const xercesc::SAXParseException& exception) override;
    void error(const xercesc::SAXParseException& exception) override;
    void fatalError(const xercesc::SAXParseException& exception) override;
    void resetErrors() override;

    bool getSawErrors() const { return m_sawErrors; }
    std::string getErrorMessage() const { return m_messages; }

private:
    void collect(const char* severity, const xercesc::SAXParseException& exception);

    bool m_sawErrors = false;
    std::string m_messages;
};

} // namespace util
