#pragma once

#include <memory>
#include <ostream>
#include <vector>

namespace orvogen::sdf {
class Model;
}

namespace orvogen::gen::session {
class CodegenSession;
}

namespace orvogen::gen::config {

// Writes the default configuration of every block instance, kept in ROM:
// the values the state variables hold at generation time, nested per
// subprogram, configuration set and instance exactly like the type the
// configuration header declares.
void writeDefaultConfiguration(std::ostream& out,
                               const std::vector<std::shared_ptr<orvogen::sdf::Model>>& subprograms,
                               session::CodegenSession& session);

} // namespace orvogen::gen::config
