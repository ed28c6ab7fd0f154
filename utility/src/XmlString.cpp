/*
 * Holds zero-terminated UTF-16 text for Xerces and converts it from and to 8-bit, wide and Qt
 * strings. The 8-bit encoding is one setting for the whole program: the transcoder set by
 * transcoder_init, or UTF-8 when there is none. A flag derived from that transcoder tells whether
 * ASCII bytes stand for themselves, and conversions and comparisons use it to skip the transcoder
 * for plain text. A string may also have no buffer at all, which compares equal to the empty text.
 */
#include "util/XmlString.h"

#include "util/CharString.h"
#include "util/Exception.h"

#include <QStringView>
#include <algorithm>
#include <cstring>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/TranscodingException.hpp>
#include <xercesc/util/XMLException.hpp>

namespace util {

// Owned here and shared by all conversions; replaced by transcoder_init and deleted by
// transcoder_done.
xercesc::XMLTranscoder* XmlString::_transcoder = nullptr;
xercesc::XMLTransService::Codes XmlString::_codes = xercesc::XMLTransService::Ok;
// Without a transcoder the text is UTF-8.
bool XmlString::_asciiUnchanged = true;
const XmlString XmlString::null;

namespace {

constexpr XMLSize_t transcoderBlockSize = 0x4000;

// Counts UTF-16 code units up to the terminating zero, so a character outside the basic plane
// counts as two.
std::size_t lengthOf(const XMLCh* text) { return std::char_traits<XMLCh>::length(text); }

// Whether the transcoder writes every ASCII character as its own byte, as
// UTF-8 and the ISO 8859 encodings do.
bool writesAsciiUnchanged(xercesc::XMLTranscoder& transcoder) {
    // Tries the characters 1 to 127; 0 is left out because it ends a text.
    constexpr std::size_t count = 127;
    XMLCh ascii[count + 1];
    for (std::size_t character = 1; character <= count; ++character)
        ascii[character - 1] = static_cast<XMLCh>(character);
    ascii[count] = 0;
    try {
        const xercesc::TranscodeToStr bytes(ascii, count, &transcoder);
        // UTF-16 fails here with 254 bytes for 127 characters, while an EBCDIC encoding keeps the
        // count and fails in the byte comparison below.
        if (bytes.length() != count)
            return false;
        for (std::size_t at = 0; at < count; ++at)
            if (bytes.str()[at] != at + 1)
                return false;
        return true;
    } catch (const xercesc::TranscodingException&) {
        return false;
    }
}

// Allocates one unit more than the length and ends the copy with a zero, so the source itself
// needs no terminator.
std::unique_ptr<XMLCh[]> copyOf(const XMLCh* text, std::size_t length) {
    auto buffer = std::make_unique<XMLCh[]>(length + 1);
    std::copy_n(text, length, buffer.get());
    buffer[length] = 0;
    return buffer;
}

std::unique_ptr<XMLCh[]> copyOf(const QString& text) {
    return copyOf(QStringView(text).utf16(), static_cast<std::size_t>(text.size()));
}

// Printable ASCII, tabs and line ends: the bytes that an encoding writing
// ASCII as itself also reads as themselves. The other control characters
// may shift a stateful encoding.
bool isPlainAscii(char c) {
    return (c >= 0x20 && c < 0x7f) || c == '\t' || c == '\n' || c == '\r';
}

bool plainAscii(const char* text, std::size_t length) {
    return std::all_of(text, text + length, isPlainAscii);
}

// Tries three ways in turn: widening plain ASCII byte by byte, Qt's UTF-8 decoder when no
// transcoder is set, and the transcoder. Only the last one reports text it cannot convert, by
// ErrorConvertingTextException.
std::unique_ptr<XMLCh[]> fromEightBit(const char* text, std::size_t length) {
    // Names and numbers, most texts converted, need no converter.
    if (XmlString::asciiUnchanged() && plainAscii(text, length)) {
        auto buffer = std::make_unique_for_overwrite<XMLCh[]>(length + 1);
        std::copy_n(text, length, buffer.get());
        buffer[length] = 0;
        return buffer;
    }
    xercesc::XMLTranscoder* transcoder = XmlString::transcoder();
    if (!transcoder)
        return copyOf(QString::fromUtf8(text, static_cast<qsizetype>(length)));
    // Reached only with a transcoder that changes ASCII, since an empty text otherwise takes the
    // plain path above.
    if (length == 0)
        return copyOf(u"", 0);
    try {
        const xercesc::TranscodeFromStr result(reinterpret_cast<const XMLByte*>(text), length, transcoder);
        return copyOf(result.str(), result.length());
    } catch (const xercesc::XMLException&) {
        const QString encoding = QString::fromUtf16(transcoder->getEncodingName());
        throw ErrorConvertingTextException(std::string(text, length), encoding.toStdString());
    }
}

// Compares code units; a missing text counts as the empty one.
int compare(const XMLCh* first, const XMLCh* second) {
    first = first ? first : u"";
    second = second ? second : u"";
    // Checking the first text for its end is enough: if the second ends earlier, its 0 differs
    // from the other unit and stops the loop.
    while (*first != 0 && *first == *second) {
        ++first;
        ++second;
    }
    return static_cast<int>(*first) - static_cast<int>(*second);
}

} // namespace

XmlString::XmlString(std::unique_ptr<XMLCh[]> buffer) : m_buffer(std::move(buffer)) {}

// Makes a deep copy; a string without a buffer stays without one.
XmlString::XmlString(const XmlString& other) : XmlString(other.m_buffer.get()) {}

XmlString::XmlString(const XMLCh* text) {
    if (text)
        m_buffer = copyOf(text, lengthOf(text));
}

XmlString::XmlString(const wchar_t* text) {
    if (text)
        m_buffer = copyOf(QString::fromWCharArray(text));
}

XmlString::XmlString(const char* text) {
    if (text)
        m_buffer = fromEightBit(text, std::strlen(text));
}

// Passing c_str() ends the text at its first NUL: a 5-byte string with a NUL as its third byte
// becomes 2 characters.
XmlString::XmlString(const std::string& text) : XmlString(text.c_str()) {}

XmlString::XmlString(const std::wstring& text) : m_buffer(copyOf(QString::fromStdWString(text))) {}

XmlString::XmlString(const QString& text) : m_buffer(copyOf(text)) {}

// The digits go through the 8-bit conversion like any other text.
XmlString::XmlString(const int& value) : XmlString(std::to_string(value)) {}

XmlString::XmlString(const unsigned int& value) : XmlString(std::to_string(value)) {}

XmlString::XmlString(const long& value) : XmlString(std::to_string(value)) {}

XmlString::~XmlString() = default;

XmlString& XmlString::operator=(const XmlString& other) {
    // The copy is complete before the old buffer is let go, so a failed allocation leaves this
    // string unchanged.
    if (this != &other)
        m_buffer = XmlString(other).m_buffer;
    return *this;
}

bool XmlString::operator==(const XmlString& other) const { return *this == other.m_buffer.get(); }

bool XmlString::operator==(const XMLCh* text) const { return compare(m_buffer.get(), text) == 0; }

bool XmlString::operator==(const wchar_t* text) const { return *this == XmlString(text); }

// Goes through sameText, which for plain ASCII compares without building a converted string.
bool XmlString::operator==(const char* text) const { return sameText(m_buffer.get(), text ? text : ""); }

bool XmlString::operator<(const XmlString& other) const {
    return compare(m_buffer.get(), other.m_buffer.get()) < 0;
}

// Appending a string without a buffer changes nothing, while appending an empty text to one gives
// it an empty buffer.
XmlString& XmlString::operator+=(const XmlString& other) {
    if (!other.m_buffer)
        return *this;
    if (!m_buffer)
        return *this = other;
    const std::size_t length = lengthOf(m_buffer.get());
    const std::size_t otherLength = lengthOf(other.m_buffer.get());
    auto joined = std::make_unique<XMLCh[]>(length + otherLength + 1);
    std::copy_n(m_buffer.get(), length, joined.get());
    // The extra unit copies the terminating zero too. Both sources stay intact until the
    // assignment below, so a string can be appended to itself.
    std::copy_n(other.m_buffer.get(), otherLength + 1, joined.get() + length);
    m_buffer = std::move(joined);
    return *this;
}

// A missing buffer becomes a null QString, which Qt tells apart from an empty one.
QString XmlString::toQString() const {
    if (!m_buffer)
        return QString();
    return QString::fromUtf16(m_buffer.get(), static_cast<qsizetype>(lengthOf(m_buffer.get())));
}

// The qualification is needed because the member's own name hides the free function.
std::string XmlString::toStdString() const { return util::toStdString(m_buffer.get()); }

std::wstring XmlString::toStdWString() const { return toQString().toStdWString(); }

std::string XmlString::toCIdentifier() const { return CharString(m_buffer.get()).toCIdentifier(); }

// Needs an initialized Xerces, which provides fgTransService. The old transcoder is dropped first,
// so a null encoding returns to UTF-8; so does an encoding Xerces does not know, with the reason
// left in _codes.
void XmlString::transcoder_init(const char* encoding) {
    transcoder_done();
    if (!encoding)
        return;
    _transcoder = xercesc::XMLPlatformUtils::fgTransService->makeNewTranscoderFor(encoding, _codes,
                                                                                  transcoderBlockSize);
    _asciiUnchanged = !_transcoder || writesAsciiUnchanged(*_transcoder);
}

// May be called repeatedly or without a transcoder, as deleting null does nothing.
void XmlString::transcoder_done() {
    delete _transcoder;
    _transcoder = nullptr;
    _asciiUnchanged = true;
}

xercesc::XMLTranscoder* XmlString::transcoder() { return _transcoder; }

std::string toStdString(const XMLCh* text) {
    if (text && XmlString::asciiUnchanged()) {
        // Ids and names are ASCII: they need no transcoder, and their
        // length is known before the text is made.
        const XMLCh* end = text;
        // Stops at the end or at the first unit from 0x80 up; in the latter case the whole text,
        // not just the rest, is converted below.
        while (*end != 0 && *end < 0x80)
            ++end;
        if (*end == 0) {
            std::string ascii(static_cast<std::size_t>(end - text), '\0');
            std::transform(text, end, ascii.begin(),
                           [](XMLCh character) { return static_cast<char>(character); });
            return ascii;
        }
    }
    // Also takes a null text; when the conversion yields no bytes the result is the empty string.
    const CharString bytes(text);
    const char* converted = bytes;
    return converted ? std::string(converted) : std::string();
}

bool sameText(const XMLCh* text, std::string_view eightBit) {
    text = text ? text : u"";
    if (XmlString::asciiUnchanged()) {
        // Each plain ASCII byte stands for its own code unit; a shorter text
        // ends in a 0 that no such byte matches.
        std::size_t at = 0;
        for (; at < eightBit.size() && isPlainAscii(eightBit[at]); ++at) {
            // Comparing "ab" with "abc" ends here at index 2, where the text's 0 differs from 'c',
            // so nothing past the terminator is read.
            if (text[at] != static_cast<unsigned char>(eightBit[at]))
                return false;
        }
        // All bytes matched, so the texts are equal only if the UTF-16 text ends here too: "abc"
        // against "ab" is false.
        if (at == eightBit.size())
            return text[at] == 0;
    }
    // A byte outside plain ASCII needs the real conversion, which is done for the whole text and
    // not from that byte on.
    return XmlString(std::string(eightBit)) == text;
}

// Writes nothing when the conversion gives no bytes.
std::ostream& operator<<(std::ostream& stream, const XmlString& text) {
    const CharString bytes(text);
    if (static_cast<const char*>(bytes))
        stream << static_cast<const char*>(bytes);
    return stream;
}

} // namespace util
