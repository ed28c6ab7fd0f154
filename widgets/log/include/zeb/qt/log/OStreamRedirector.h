#pragma once

#include <ostream>
#include <streambuf>
#include <string>

namespace zeb::qt::log {

class Log;

// Turns everything written to a stream into messages of a sink, one per line,
// for as long as it exists. One thread writes to the stream at a time.
class OStreamRedirector : public std::basic_streambuf<char> {
public:
    OStreamRedirector(std::ostream& stream, Log& sink);
    ~OStreamRedirector() override;

    OStreamRedirector(const OStreamRedirector&) = delete;
    OStreamRedirector& operator=(const OStreamRedirector&) = delete;

protected:
    int_type overflow(int_type character) override;
    std::streamsize xsputn(const char_type* bytes, std::streamsize count) override;

private:
    void post(const std::string& line);

    std::ostream& m_stream;
    std::streambuf* m_previousBuffer;
    std::string m_pending;
    Log& m_sink;
};

} // namespace zeb::qt::log
