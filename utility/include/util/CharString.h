#pragma once

#include <QChar>
#include <memory>
#include <string>
#include <xercesc/util/XercesDefs.hpp>

namespace util {

// The 8-bit text of a UTF-16 text, converted by the process-wide transcoder
// (UTF-8 without one); a view made for one conversion. A lone surrogate
// converts as U+FFFD; a character the encoding cannot write throws
// util::ErrorConvertingTextException, never the XML library's exception.
class CharString {
public:
    CharString() = default;
    explicit CharString(const XMLCh* text);
    CharString(const CharString&) = delete;
    CharString& operator=(const CharString&) = delete;
    virtual ~CharString();

    // The buffer, null when there is none.
    operator const char*() const { return m_buffer.get(); }

    // The first byte as a Latin-1 character.
    QChar toQChar() const;
    std::string toCIdentifier() const;

private:
    std::unique_ptr<char[]> m_buffer;
};

} // namespace util
