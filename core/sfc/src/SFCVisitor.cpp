/*
 * Gives items the chart visitor behind a general generator, or throws NoSFCVisitor if it is none.
 */
#include "orvogen/sfc/gen/SFCVisitor.h"

#include "orvogen/Exceptions.h"

namespace orvogen::sfc::gen {

SFCVisitor& sfcVisitor(orvoutil::gen::Generator& generator) {
    auto* visitor = dynamic_cast<SFCVisitor*>(&generator);
    if (!visitor)
        throw NoSFCVisitor();
    return *visitor;
}

} // namespace orvogen::sfc::gen
