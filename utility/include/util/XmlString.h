#pragma once

#include "util/InQuotes.h"

#include <QString>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <xercesc/util/TransService.hpp>

namespace util {

// A NUL-terminated UTF-16 text (XMLCh), or no text at all (a null string).
// 8-bit texts are converted by the process-wide transcoder; without one they
// are taken as UTF-8. Wide texts (wchar_t) are UTF-32.
class XmlString {
public:
    XmlString() = default;
    XmlString(const XmlString& other);
    XmlString(XmlString&& other) noexcept = default;
    XmlString(const XMLCh* text);
    XmlString(const wchar_t* text);
    XmlString(const char* text);
    XmlString(const std::string& text);
    XmlString(const std::wstring& text);
    XmlString(const QString& text);
    XmlString(const int& value);
    XmlString(const unsigned int& value);
    XmlString(const long& value);
    virtual ~XmlString();

    XmlString& operator=(const XmlString& other);
    XmlString& operator=(XmlString&& other) noexcept = default;

    // The buffer, null for a null string.
    operator const XMLCh*() const { return m_buffer.get(); }
    const XMLCh* utf16() const { return m_buffer.get(); }

    bool isEmpty() const { return !m_buffer || m_buffer[0] == 0; }

    // A null string equals the empty text.
    bool operator==(const XmlString& other) const;
    bool operator==(const XMLCh* text) const;
    bool operator==(const wchar_t* text) const;
    bool operator==(const char* text) const;
    // Code unit order; a null string orders as the empty text.
    bool operator<(const XmlString& other) const;

    XmlString& operator+=(const XmlString& other);

    QString toQString() const;
    std::string toStdString() const;
    std::wstring toStdWString() const;
    std::string toCIdentifier() const;

    // Replaces the process-wide transcoder by one for the encoding; a null or
    // unknown encoding leaves none. Not to be called while other threads convert.
    static void transcoder_init(const char* encoding);
    static void transcoder_done();
    static xercesc::XMLTranscoder* transcoder();
    // Whether 8-bit ASCII text converts to the same characters, so that a
    // writer may take it as it is.
    static bool asciiUnchanged() { return _asciiUnchanged; }

    static const XmlString null;

private:
    explicit XmlString(std::unique_ptr<XMLCh[]> buffer);

    std::unique_ptr<XMLCh[]> m_buffer;

    static xercesc::XMLTranscoder* _transcoder;
    static xercesc::XMLTransService::Codes _codes;
    // Whether the 8-bit encoding writes each ASCII character as its own byte,
    // so that ASCII text converts without the transcoder.
    static bool _asciiUnchanged;
};

// The 8-bit text of a UTF-16 text that no XmlString holds, as a document's own
// values and names: converted as XmlString::toStdString converts, without a
// copy in between; "" for none.
std::string toStdString(const XMLCh* text);

// Whether the UTF-16 text reads as the 8-bit text converted as XmlString
// converts it; plain ASCII is compared as it stands. A null text is the empty one.
bool sameText(const XMLCh* text, std::string_view eightBit);

// Writes the 8-bit text; nothing for a null string.
std::ostream& operator<<(std::ostream& stream, const XmlString& text);

// The 8-bit text between double quotes.
inline std::string inQuotes(const XmlString& text) {
    return inQuotes(text.toStdString());
}

} // namespace util

// Hashes the code units; a null string hashes as the empty text, which it equals.
template <> struct std::hash<util::XmlString> {
    std::size_t operator()(const util::XmlString& text) const noexcept {
        const XMLCh* units = text.utf16();
        return std::hash<std::u16string_view>{}(units ? std::u16string_view(units) : std::u16string_view());
    }
};
