#pragma once

#include <string>

namespace orvocom::com {

// The system's text for an error code (errno), untranslated, or
// "Error: <code> (no error message available)." for a code it has none for.
std::string systemErrorMessage(int code);

} // namespace orvocom::com
