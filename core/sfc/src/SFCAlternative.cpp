/*
 * Implements the alternative container: creates it, lists the transitions that open its branches
 * and hands it to the visitor of a generator. Its branches themselves are kept by SFCComplex.
 */
#include "orvogen/sfc/SFCAlternative.h"

#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/sfc/SFCTransition.h"
#include "orvogen/sfc/gen/SFCVisitor.h"

namespace orvogen::sfc {

namespace {

// Looks at the start items only, not further along a branch. An alternative that starts a branch
// is entered on the spot, so the branches T1, (alternative of T2 and T3), T4 give T1, T2, T3, T4
// in this order. A branch that starts with another kind of item adds nothing.
void collectTransitions(const SFCComplex& container,
                        zeb::core::List<std::shared_ptr<SFCTransition>>& transitions) {
    for (auto entry = container.getStartItemsBegin(); entry != container.getStartItemsEnd(); ++entry) {
        const std::shared_ptr<SFCItem> start = SFCComplex::startItemFromIterator(entry);
        if (auto transition = std::dynamic_pointer_cast<SFCTransition>(start))
            transitions.append(transition);
        else if (auto* nested = dynamic_cast<SFCAlternative*>(start.get()))
            collectTransitions(*nested, transitions);
    }
}

} // namespace

SFCAlternative::SFCAlternative(Model* model) : SFCComplex(model) {}

std::shared_ptr<SFCItem> SFCAlternative::create(Model* model) {
    return std::shared_ptr<SFCItem>(new SFCAlternative(model));
}

zeb::core::List<std::shared_ptr<SFCTransition>> SFCAlternative::getTransitions() const {
    zeb::core::List<std::shared_ptr<SFCTransition>> transitions;
    collectTransitions(*this, transitions);
    return transitions;
}

const std::string&
SFCAlternative::getIdentifier(orvogen::gen::session::SerializationIdSession& session) const {
    return session.addSFCItem(this, std::string("alternative"), true, true);
}

void SFCAlternative::acceptGenerator(orvoutil::gen::Generator& generator) {
    gen::sfcVisitor(generator).visitSFCAlternative(std::static_pointer_cast<SFCAlternative>(getPtr()));
}

} // namespace orvogen::sfc
