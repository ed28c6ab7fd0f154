#include "util/CharString.h"

#include <QString>
#include <algorithm>
#include <xercesc/util/TransService.hpp>

#include "util/CIdentifier.h"
#include "util/XmlString.h"

namespace util {

namespace {

std::unique_ptr<char[]> copyOf(const char* text, std::size_t length) {
    auto buffer = std::make_unique<char[]>(length + 1);
    std::copy_n(text, length, buffer.get());
    buffer[length] = 0;
    return buffer;
}

} // namespace

CharString::CharString(const XMLCh* text) {
    if (!text)
        return;
    const std::size_t length = std::char_traits<XMLCh>::length(text);
    xercesc::XMLTranscoder* transcoder = XmlString::transcoder();
    if (!transcoder) {
        const QByteArray bytes = QString::fromUtf16(text, static_cast<qsizetype>(length)).toUtf8();
        m_buffer = copyOf(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    } else if (length == 0) {
        m_buffer = copyOf("", 0);
    } else {
        xercesc::TranscodeToStr result(text, length, transcoder);
        m_buffer = copyOf(reinterpret_cast<const char*>(result.str()), result.length());
    }
}

CharString::~CharString() = default;

QChar CharString::toQChar() const { return m_buffer ? QChar::fromLatin1(m_buffer[0]) : QChar(); }

std::string CharString::toCIdentifier() const {
    return m_buffer ? escapeCIdentifier(m_buffer.get()) : std::string();
}

} // namespace util
