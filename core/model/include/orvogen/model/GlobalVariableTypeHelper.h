#pragma once

#include "orvogen/model/VariableType.h"

#include <memory>

namespace orvogen::model {

// The first base of a global variable: its construction builds, before the
// variable itself, a fresh declaration over a type template that offers every
// type of the type table, "int16" chosen, with each type's table default. It
// becomes the process-wide global-variable type, which the core shut-down
// releases.
class GlobalVariableTypeHelper {
public:
    // Gives up the process-wide global-variable type.
    static void release();

protected:
    GlobalVariableTypeHelper();

    // The declaration built by the latest construction.
    static const std::shared_ptr<VariableType>& globalVariableType() { return s_globalVariableType; }

private:
    static std::shared_ptr<VariableType> s_globalVariableType;
};

} // namespace orvogen::model
