/*
 * Builds the message texts of the expression errors and passes them through a common base
 * exception to util::Exception. The unresolved-variable error quotes the name it was given.
 */
#include "orvogen/expr/Exceptions.h"

namespace orvogen::expr {

Exception::Exception(const std::string& message) : util::Exception(message) {}

TypeMismatchException::TypeMismatchException() : Exception("Type mismatch.") {}

CouldNotResolveVariableException::CouldNotResolveVariableException(const std::string& name)
    : Exception("The variable \"" + name +
                "\", which was used as part of a transition condition, could not be resolved.") {}

} // namespace orvogen::expr
