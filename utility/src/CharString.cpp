#include "util/CharString.h"

#include "util/CIdentifier.h"
#include "util/Exception.h"
#include "util/XmlString.h"

#include <QString>
#include <algorithm>
#include <string>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLException.hpp>

namespace util {

namespace {

std::unique_ptr<char[]> copyOf(const char* text, std::size_t length) {
    auto buffer = std::make_unique<char[]>(length + 1);
    std::copy_n(text, length, buffer.get());
    buffer[length] = 0;
    return buffer;
}

// The text with every lone surrogate, which no encoding writes, replaced by
// U+FFFD REPLACEMENT CHARACTER.
std::u16string withoutLoneSurrogates(const XMLCh* text, std::size_t length) {
    std::u16string whole(text, length);
    for (std::size_t at = 0; at < whole.size(); ++at) {
        const bool high = whole[at] >= 0xD800 && whole[at] <= 0xDBFF;
        if (high && at + 1 < whole.size() && whole[at + 1] >= 0xDC00 && whole[at + 1] <= 0xDFFF)
            ++at;
        else if (high || (whole[at] >= 0xDC00 && whole[at] <= 0xDFFF))
            whole[at] = 0xFFFD;
    }
    return whole;
}

} // namespace

CharString::CharString(const XMLCh* text) {
    if (!text)
        return;
    const std::size_t length = std::char_traits<XMLCh>::length(text);
    // Neither Qt nor the converter writes a lone surrogate as U+FFFD: Qt
    // writes '?', the converter bytes that are no UTF-8, or throws.
    std::u16string replaced;
    if (std::any_of(text, text + length, [](XMLCh unit) { return unit >= 0xD800 && unit <= 0xDFFF; })) {
        replaced = withoutLoneSurrogates(text, length);
        text = replaced.c_str();
    }
    xercesc::XMLTranscoder* transcoder = XmlString::transcoder();
    if (!transcoder) {
        const QByteArray bytes = QString::fromUtf16(text, static_cast<qsizetype>(length)).toUtf8();
        m_buffer = copyOf(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    } else if (length == 0) {
        m_buffer = copyOf("", 0);
    } else {
        // The converter refuses a character its encoding lacks with an
        // exception of its own.
        try {
            xercesc::TranscodeToStr result(text, length, transcoder);
            m_buffer = copyOf(reinterpret_cast<const char*>(result.str()), result.length());
        } catch (const xercesc::XMLException&) {
            throw ErrorConvertingTextException(
                QString::fromUtf16(text, static_cast<qsizetype>(length)).toStdString(),
                QString::fromUtf16(transcoder->getEncodingName()).toStdString());
        }
    }
}

CharString::~CharString() = default;

QChar CharString::toQChar() const {
    return m_buffer ? QChar::fromLatin1(m_buffer[0]) : QChar();
}

std::string CharString::toCIdentifier() const {
    return m_buffer ? escapeCIdentifier(m_buffer.get()) : std::string();
}

} // namespace util
