#pragma once

#include "ServiceVariables.h"

#include <cstdint>
#include <ostream>

namespace orvogen::gen::config {

// Writes the variable that holds the program identifier, by which the PC
// tells the generated program from others.
void writeProgramIdentifier(std::ostream& out, std::uint32_t programId);

// Writes the object identifier tables of the service variables: the row
// type, one mapping table per row with the addresses of its variables, and
// the rows. Gives every variable its object identifier in the remote session
// on the way, row after row and within a row in variable order.
void writeObjectIdTables(std::ostream& out, const ServiceVariableMap& variables,
                         session::CodegenSession& session);

} // namespace orvogen::gen::config
