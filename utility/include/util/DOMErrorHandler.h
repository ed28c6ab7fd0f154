#pragma once

#include <string>
#include <xercesc/dom/DOMErrorHandler.hpp>

namespace util {

// Collects the writer's messages since the last reset and lets it go on.
class DOMErrorHandler : public xercesc::DOMErrorHandler {
public:
    ~DOMErrorHandler() override;

    bool handleError(const xercesc::DOMError& error) override;

    bool getSawErrors() const { return m_sawErrors; }
    // An error or fatal error arrived, not only warnings: the written text is
    // not the document.
    bool getSawFailures() const { return m_sawFailures; }
    void resetErrors();
    std::string getErrorMessage() const { return m_messages; }

private:
    bool m_sawErrors = false;
    bool m_sawFailures = false;
    std::string m_messages;
};

} // namespace util
