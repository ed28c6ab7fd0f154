/*
 * Declares a small exception hierarchy on top of util::Exception, so a handler can catch one
 * specific failure or, through the shared base, either of them.
 */
#pragma once

#include "util/Exception.h"

#include <string>

namespace orvogen::expr {

// The errors of the transition-condition language.
class Exception : public util::Exception {
public:
    explicit Exception(const std::string& message);
};

class TypeMismatchException : public Exception {
public:
    TypeMismatchException();
};

class CouldNotResolveVariableException : public Exception {
public:
    explicit CouldNotResolveVariableException(const std::string& name);
};

} // namespace orvogen::expr
