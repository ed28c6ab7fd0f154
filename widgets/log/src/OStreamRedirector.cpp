/*
 * Takes the place of a stream's buffer and posts what is written there to the sink, line by line.
 * Single characters and blocks gather in the same pending text, so a line may come in pieces. The
 * destructor posts an unfinished line and puts the old buffer back, so stream and sink must
 * outlive the object.
 */
#include "zeb/qt/log/OStreamRedirector.h"

#include "zeb/qt/log/Log.h"

namespace zeb::qt::log {

OStreamRedirector::OStreamRedirector(std::ostream& stream, Log& sink)
    : m_stream(stream), m_previousBuffer(stream.rdbuf()), m_sink(sink) {
    m_stream.rdbuf(this);
}

OStreamRedirector::~OStreamRedirector() {
    if (!m_pending.empty())
        post(m_pending);
    m_stream.rdbuf(m_previousBuffer);
}

OStreamRedirector::int_type OStreamRedirector::overflow(int_type character) {
    // End-of-file carries no character; any other value than eof reports success.
    if (traits_type::eq_int_type(character, traits_type::eof()))
        return traits_type::not_eof(character);
    if (character != '\n') {
        m_pending += traits_type::to_char_type(character);
        return character;
    }
    post(m_pending);
    m_pending.clear();
    return character;
}

std::streamsize OStreamRedirector::xsputn(const char_type* bytes, std::streamsize count) {
    m_pending.append(bytes, static_cast<std::size_t>(count));
    // With "cd" pending, "e\nf\n\ng" posts "cde", "f" and an empty line, and leaves "g".
    for (std::size_t end = m_pending.find('\n'); end != std::string::npos; end = m_pending.find('\n')) {
        post(m_pending.substr(0, end));
        m_pending.erase(0, end + 1);
    }
    return count;
}

void OStreamRedirector::post(const std::string& line) {
    m_sink.postLog(QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())),
                   Log::MessageReceivedEvent::unleveled);
}

} // namespace zeb::qt::log
