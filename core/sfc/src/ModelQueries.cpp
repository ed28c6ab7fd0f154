/*
 * Answers questions about the steps of a chart without changing it: which comes first, which has a
 * given name or program, how many there are and which name is free. getInitialState follows the
 * root chain only; the other queries gather their steps with getSFCSimplesRec and so see nested
 * branches too.
 */
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCSimple.h"

#include <algorithm>

namespace orvogen::sfc {

// Skips a leading transition, but also a container along with the steps in it. Null if the root
// chain has no step.
std::shared_ptr<SFCSimple> Model::getInitialState() const {
    for (std::shared_ptr<SFCItem> item = m_root; item; item = item->getNext()) {
        if (auto step = std::dynamic_pointer_cast<SFCSimple>(item))
            return step;
    }
    return nullptr;
}

std::shared_ptr<SFCSimple> Model::findSFCSimple(const std::string& name) const {
    const util::XmlString wanted(name);
    const auto steps = getSFCSimplesRec(m_root, true);
    // If several steps match, the first in the order of the walk is returned.
    const auto found = std::find_if(steps.begin(), steps.end(),
                                    [&wanted](const auto& step) { return step->getName() == wanted; });
    return found == steps.end() ? nullptr : *found;
}

std::shared_ptr<SFCSimple>
Model::findSFCSimple(const std::shared_ptr<orvogen::model::Program>& program) const {
    const auto steps = getSFCSimplesRec(m_root, true);
    const auto found = std::find_if(steps.begin(), steps.end(), [&program](const auto& step) {
        return step->getProgramRef() == program;
    });
    return found == steps.end() ? nullptr : *found;
}

unsigned int Model::numSFCSimples() const {
    return static_cast<unsigned int>(getSFCSimplesRec(getInitialState(), true).size());
}

util::XmlString Model::generateUniqueSimpleName(const util::XmlString& proposal) const {
    // The names in use are entered before the proposal, so that the session can settle a clash
    // with them.
    const auto session = orvogen::gen::session::SerializationIdSession::create();
    for (const auto& step : getSFCSimplesRec(m_root, true))
        session->addSFCItem(step.get(), step->getName(), false, false);
    return util::XmlString(session->addSFCItem(nullptr, proposal, false, false));
}

util::XmlString Model::generateUniqueSimpleName(const std::string& proposal) const {
    return generateUniqueSimpleName(util::XmlString(proposal));
}

} // namespace orvogen::sfc
