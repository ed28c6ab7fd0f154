/*
 * Puts tabs in front of each non-empty line on its way to another stream's buffer. The
 * manipulators find the indenting stream through a pointer kept in the stream's own pword slot and
 * change the depth, which takes effect at the next line start; on other streams they do nothing.
 */
#include "util/IndentStream.h"

#include <algorithm>

namespace util {

namespace {

constexpr int g_tabBlock = 16;
constexpr char g_tabs[g_tabBlock + 1] = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";

bool putTabs(std::streambuf& destination, int count) {
    return destination.sputn(g_tabs, count) == count;
}

// The indenting stream behind `stream`, or null for any other stream. The stream
// word is compared with the stream itself, so a word copied to another stream by
// copyfmt is not taken for that stream's own.
oindentstream* indentStreamOf(std::ostream& stream) {
    auto* self = static_cast<std::ostream*>(stream.pword(oindentstream::i_index));
    return self == &stream ? static_cast<oindentstream*>(self) : nullptr;
}

} // namespace

indentbuf::indentbuf(std::streambuf* destination, int indentUnit)
    : m_destination(destination), m_indentUnit(std::max(indentUnit, 0)) {}

void indentbuf::indent() {
    m_indentation += m_indentUnit;
}

void indentbuf::rev_indent() {
    // A surplus call changes nothing, which keeps the depth from going negative.
    if (m_indentation >= m_indentUnit) {
        m_indentation -= m_indentUnit;
    }
}

indentbuf::int_type indentbuf::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    // A newline passes before any tabs are written, so empty lines carry no trailing tabs.
    if (traits_type::to_char_type(c) == '\n') {
        m_atLineStart = true;
        return m_destination->sputc('\n');
    }
    if (m_atLineStart) {
        m_atLineStart = false;
        // The remainder goes first, then whole blocks: a depth of 35 gives 35 % 16 = 3 tabs, then
        // 35 / 16 = 2 blocks of 16.
        if (!putTabs(*m_destination, m_indentation % g_tabBlock)) {
            return traits_type::eof();
        }
        for (int block = 0; block < m_indentation / g_tabBlock; ++block) {
            if (!putTabs(*m_destination, g_tabBlock)) {
                return traits_type::eof();
            }
        }
    }
    return m_destination->sputc(traits_type::to_char_type(c));
}

int indentbuf::sync() {
    return m_destination->pubsync();
}

const int oindentstream::i_index = std::ios_base::xalloc();

oindentstream::oindentstream(std::ostream& target, int indentUnit)
    : oindentstream_pbase(target.rdbuf(), indentUnit), std::ostream(&m_buffer) {
    // The slot holds a void pointer, so it has to be stored as the same type that indentStreamOf
    // casts it back to, std::ostream*.
    pword(i_index) = static_cast<std::ostream*>(this);
}

std::ostream& indent(std::ostream& stream) {
    if (oindentstream* indenting = indentStreamOf(stream)) {
        indenting->indent();
    }
    return stream;
}

std::ostream& rev_indent(std::ostream& stream) {
    if (oindentstream* indenting = indentStreamOf(stream)) {
        indenting->rev_indent();
    }
    return stream;
}

} // namespace util
