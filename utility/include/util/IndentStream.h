#pragma once

#include <ostream>
#include <streambuf>

namespace util {

// A filter in front of another stream buffer that puts tab characters at the start of
// every non-empty line. It has no buffer of its own, so every character passes
// through overflow and the indentation is applied exactly where a line starts.
class indentbuf : public std::streambuf {
public:
    // A negative indent unit counts as 0.
    indentbuf(std::streambuf* destination, int indentUnit);

    void indent();
    // Never takes the indentation below 0.
    void rev_indent();

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    std::streambuf* m_destination;
    int m_indentUnit;
    int m_indentation = 0;
    bool m_atLineStart = true;
};

// Holds the buffer so that it exists before the stream that writes through it.
class oindentstream_pbase {
protected:
    oindentstream_pbase(std::streambuf* destination, int indentUnit) : m_buffer(destination, indentUnit) {}

    indentbuf m_buffer;
};

// An output stream that indents every non-empty line written to `target`. The
// manipulators util::indent and util::rev_indent find it through its stream word,
// so they can be used on it as a plain std::ostream.
class oindentstream : private oindentstream_pbase, public std::ostream {
public:
    static const int i_index;

    oindentstream(std::ostream& target, int indentUnit);
    oindentstream(const oindentstream&) = delete;
    oindentstream& operator=(const oindentstream&) = delete;

    void indent() { m_buffer.indent(); }
    void rev_indent() { m_buffer.rev_indent(); }
};

// One indentation step more or less for the lines that follow; on a stream that is
// not an oindentstream they do nothing.
std::ostream& indent(std::ostream& stream);
std::ostream& rev_indent(std::ostream& stream);

} // namespace util
