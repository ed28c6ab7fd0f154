#pragma once

#include <ostream>
#include <string>

namespace orvogen::gen::config {

// Writes the three functions through which the board's service queries,
// reads and writes the service variables, looking them up in the object
// identifier tables `tables` of `rowCount` rows (none: an empty interface).
void writeLocalServiceFunctions(std::ostream& out, const std::string& tables, std::size_t rowCount);

} // namespace orvogen::gen::config
