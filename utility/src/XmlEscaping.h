#pragma once

#include <string>
#include <xercesc/util/XercesDefs.hpp>

namespace util {

// Appends UTF-16 text as UTF-8, escaped as XmlSerializer escapes attribute
// values when `attribute` is set. Returns the first character XML 1.0 cannot
// hold (a lone surrogate counts as one), or 0 when there was none.
char32_t appendUtf8(std::string& out, const XMLCh* text, bool attribute);

} // namespace util
