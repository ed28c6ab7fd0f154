/*
 * Filters the program set down to its dataflow models by a dynamic cast, keeping their order.
 */
#include "DataflowSubprograms.h"

#include "orvogen/gen/session/ProgramSet.h"
#include "orvogen/sdf/Model.h"

namespace orvogen::gen::config {

std::vector<std::shared_ptr<orvogen::sdf::Model>> dataflowSubprograms(const session::ProgramSet& programs) {
    std::vector<std::shared_ptr<orvogen::sdf::Model>> subprograms;
    // Programs of another kind cast to null and are skipped.
    for (const auto& program : programs.inInsertionOrder())
        if (auto subprogram = std::dynamic_pointer_cast<orvogen::sdf::Model>(program))
            subprograms.push_back(std::move(subprogram));
    return subprograms;
}

} // namespace orvogen::gen::config
