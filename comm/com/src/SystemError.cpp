#include "orvocom/com/SystemError.h"

#include <cstring>

namespace orvocom::com {

std::string systemErrorMessage(int code) {
    // The description without translation; null for a code the C library
    // does not know, where strerror would make up "Unknown error".
    if (const char* text = strerrordesc_np(code))
        return text;
    return "Error: " + std::to_string(code) + " (no error message available).";
}

} // namespace orvocom::com
