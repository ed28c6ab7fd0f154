#pragma once

#include <memory>
#include <vector>

namespace orvogen::sdf {
class Model;
}

namespace orvogen::gen::session {
class ProgramSet;
}

namespace orvogen::gen::config {

// The dataflow subprograms of the program set, each once, in the set's
// order: the configuration header and source walk the same list, so that
// their types and values nest alike.
std::vector<std::shared_ptr<orvogen::sdf::Model>> dataflowSubprograms(const session::ProgramSet& programs);

} // namespace orvogen::gen::config
