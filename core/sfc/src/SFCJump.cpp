/*
 * Keeps a jump pointed at its destination step. The destination is held weakly and observed: its
 * renames are passed on to the jump's own observers, and its removal sends the jump to the root
 * step. A jump read from XML first holds only an identifier, which resolveJumpDestination() must
 * turn into the step before the jump leads anywhere.
 */
#include "orvogen/sfc/SFCJump.h"

#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/model/XmlReading.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCSimple.h"
#include "orvogen/sfc/gen/SFCVisitor.h"
#include "orvoutil/Log.h"

namespace orvogen::sfc {

using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

SFCJump::SFCJump(Model* model) : SFCItem(model) {
    model->registerObserver(DataRole::ItemRemoved, this);
}

SFCJump::~SFCJump() = default;

std::shared_ptr<SFCItem> SFCJump::create(Model* model, const std::shared_ptr<SFCItem>& destination) {
    const std::shared_ptr<SFCJump> jump(new SFCJump(model));
    jump->setJumpDestination(destination);
    return jump;
}

std::shared_ptr<SFCItem>
SFCJump::create(Model* model, const xercesc::DOMElement* element,
                const std::shared_ptr<orvogen::gen::session::SerializationIdSession>& /*session*/) {
    const std::shared_ptr<SFCJump> jump(new SFCJump(model));
    // The destination may stand further down in the document and not exist yet, so only its
    // identifier is kept here.
    jump->m_destinationId = orvogen::model::xml::attribute(element, "md:dest");
    return jump;
}

void SFCJump::setJumpDestination(const std::shared_ptr<SFCItem>& destination) {
    orvogen::model::Program::ScopedLock lock;
    getSFCParentProgram()->getExclusiveLock(lock);
    // Runs before m_destination is overwritten, since afterwards the old step could no longer be
    // found to deregister from. A null or expired destination fails the cast and is skipped.
    if (auto* step = dynamic_cast<SFCSimple*>(m_destination.lock().get()))
        step->deregisterObserver(DataRole::NameChanged, this);
    m_destination = destination;
    if (auto* step = dynamic_cast<SFCSimple*>(destination.get()))
        step->registerObserver(DataRole::NameChanged, this);
    notify(DataRole::JumpDestinationChanged, this, Variant(destination));
}

// Asks only whether the chart has a step of that name. That a jump must stay inside its parallel
// branch is checked by Model::structureFault().
bool SFCJump::isValidJumpDestination(const std::string& name) const {
    return getModel()->findSFCSimple(name) != nullptr;
}

void SFCJump::resolveJumpDestination(
    const std::shared_ptr<orvogen::gen::session::SerializationIdSession>& session) {
    // Without a stored identifier the jump simply has no destination. An unknown identifier is
    // logged, not thrown, and leaves the destination as it was.
    if (m_destinationId.isEmpty())
        return;
    if (SFCItem* destination = session->getSFCItem(m_destinationId)) {
        setJumpDestination(destination->getPtr());
        return;
    }
    orvoutil::Log::singleton() << orvoutil::Log::Error << "Unable to resolve jump destination \""
                               << m_destinationId.toStdString() << "\"!" << '\n';
}

const std::string& SFCJump::getIdentifier(orvogen::gen::session::SerializationIdSession& session) const {
    return session.addSFCItem(this, std::string("jump"), true, true);
}

void SFCJump::acceptGenerator(orvoutil::gen::Generator& generator) {
    gen::sfcVisitor(generator).visitSFCJump(std::static_pointer_cast<SFCJump>(getPtr()));
}

void SFCJump::on_notify(const DataRole& role, ObservableType* sender, const Variant& value) {
    const std::shared_ptr<SFCItem> destination = getJumpDestination();
    if (!destination)
        return;
    // The sender is compared as well as the role, because the chart and the destination both
    // report to this method.
    if (role == DataRole::ItemRemoved && sender == static_cast<ObservableType*>(getModel()) &&
        value.get<std::shared_ptr<SFCItem>>() == destination)
        setJumpDestination(getRootStep());
    else if (role == DataRole::NameChanged && sender == static_cast<ObservableType*>(destination.get()))
        notify(DataRole::NameChanged, this, value);
}

} // namespace orvogen::sfc
