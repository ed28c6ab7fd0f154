/*
 * Gives port failures one exception type, with timeouts catchable on their own.
 */
#include "orvocom/com/ComException.h"

namespace orvocom::com {

ComException::ComException(const std::string& message) : util::Exception(message) {}

TimeoutException::TimeoutException() : ComException("Timeout") {}

} // namespace orvocom::com
