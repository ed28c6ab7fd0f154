#pragma once

#include <string>
#include <xercesc/dom/DOMElement.hpp>

namespace orvogen::code_reference {

// The text a tmpl:codeRef takes from its source file: the regions of the named
// section, or between the begin and end markers, or the whole file; each
// line ended by a newline. Throws util::Exception when the reference names a
// section and a marker pair, names a file outside the directory of its
// template, or the file cannot be read.
std::string read(const xercesc::DOMElement& reference);

} // namespace orvogen::code_reference
