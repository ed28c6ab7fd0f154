/*
 * Throws errno's text as a ComException; errno must still be intact.
 */
#include "orvocom/com/ComImpl.h"

#include "orvocom/com/ComException.h"
#include "orvocom/com/SystemError.h"

#include <cerrno>

namespace orvocom::com {

void ComImpl::raiseException() const {
    throw ComException(systemErrorMessage(errno));
}

} // namespace orvocom::com
