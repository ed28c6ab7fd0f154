#pragma once

#include "util/KeyValue.h"

#include <xercesc/dom/DOMElement.hpp>

namespace util {

// The configuration variables a tool-chain, uploader or debugger description
// declares, each with its current value (at first the declared default).
// There is no registry on this platform: "${:winreg:...}" references are not
// expanded and stay in the text as written.
class Config : public KeyValue {
public:
    Config() = default;
    // Reads the "cfg:variable" children of the element, which must not be null.
    explicit Config(const xercesc::DOMElement* element);
};

} // namespace util
