/*
 * Turns a chart item into a short phrase for messages. The concrete types are tried one after the
 * other with dynamic_cast, and the first that fits decides the wording.
 */
#include "ItemDescription.h"

#include "orvogen/sfc/SFCJump.h"
#include "orvogen/sfc/SFCParallel.h"
#include "orvogen/sfc/SFCSimple.h"
#include "orvogen/sfc/SFCTransition.h"
#include "util/InQuotes.h"

namespace orvogen::sfc {

std::string describe(const SFCItem* item) {
    if (const auto* step = dynamic_cast<const SFCSimple*>(item))
        return "step " + util::inQuotes(step->getName());
    if (const auto* transition = dynamic_cast<const SFCTransition*>(item))
        return "transition " + util::inQuotes(transition->getExprStr());
    if (const auto* jump = dynamic_cast<const SFCJump*>(item)) {
        const std::shared_ptr<SFCItem> destination = jump->getJumpDestination();
        if (!destination)
            return "jump to " + util::inQuotes("RETURN");
        if (const auto* step = dynamic_cast<const SFCSimple*>(destination.get()))
            return "jump to " + util::inQuotes(step->getName());
        // Not described through its own destination, which may be this jump.
        if (dynamic_cast<const SFCJump*>(destination.get()))
            return "jump to a jump";
        // Goes one level deeper at most, since steps and jumps were dealt with above.
        return "jump to " + describe(destination.get());
    }
    // Whatever matched nothing so far and is no parallel is called an alternative, a null item
    // included, because dynamic_cast of null gives null.
    return dynamic_cast<const SFCParallel*>(item) ? "parallel construct" : "alternative construct";
}

} // namespace orvogen::sfc
