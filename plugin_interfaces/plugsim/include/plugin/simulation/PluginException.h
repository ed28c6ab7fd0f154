#pragma once

#include "util/Exception.h"

namespace plugin::simulation {

// A run-time fault of a block ("Division by zero!"); the engine logs the
// message and ends the run. Defined here whole, so that every plug-in library
// builds it itself.
class PluginException : public ::util::Exception {
public:
    explicit PluginException(const char* message) : ::util::Exception(message) {}
};

} // namespace plugin::simulation
