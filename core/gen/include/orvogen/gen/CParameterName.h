#pragma once

#include <string>

namespace orvogen::gen {

// The name of a block's connector as the parameter of the block's own step
// function: the name itself, or with a '_' after it where it is one of C's
// keywords ("default", "switch"), which no parameter may be named.
std::string cParameterName(const std::string& connectorName);

} // namespace orvogen::gen
