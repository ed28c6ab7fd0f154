/*
 * Makes a chart item that is also a program in its own right, with the chart as its parent
 * program. The session names it and a generator visits it like the other items.
 */
#include "orvogen/sfc/SFCParallel.h"

#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/gen/SFCVisitor.h"

namespace orvogen::sfc {

SFCParallel::SFCParallel(Model* model) : orvogen::model::Program(nullptr, 1), SFCComplex(model) {
    // The Program base is built with a null first argument; the link to the chart is made here.
    addParentProgram(model);
}

std::shared_ptr<SFCItem> SFCParallel::create(Model* model) {
    return std::shared_ptr<SFCItem>(new SFCParallel(model));
}

const std::string& SFCParallel::getIdentifier(orvogen::gen::session::SerializationIdSession& session) const {
    return session.addSFCItem(this, std::string("parallel"), true, true);
}

void SFCParallel::acceptGenerator(orvoutil::gen::Generator& generator) {
    gen::sfcVisitor(generator).visitSFCParallel(std::static_pointer_cast<SFCParallel>(getPtr()));
}

} // namespace orvogen::sfc
