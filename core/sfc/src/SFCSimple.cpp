/*
 * Implements the step of a chart, which has a name, a time slice and optionally a subprogram to
 * run. It is created either fresh, with a generated name, or from XML, where the subprogram is
 * looked up in the session. The step observes its subprogram and, when that is renamed or updated,
 * refreshes the transitions below, whose guards are parsed against the subprogram's interface.
 * setSDFModel() exchanges the subprogram and keeps observers, parent programs and the project's
 * records in step with it.
 */
#include "orvogen/sfc/SFCSimple.h"

#include "TimeSlice.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/model/Project.h"
#include "orvogen/model/XmlReading.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCAlternative.h"
#include "orvogen/sfc/SFCTransition.h"
#include "orvogen/sfc/gen/SFCVisitor.h"
#include "orvoutil/Log.h"
#include "util/CIdentifier.h"
#include "util/DOMUtil.h"
#include "util/Exception.h"
#include "util/InQuotes.h"

namespace orvogen::sfc {

using orvogen::observer::DataRole;
using zeb::core::variant::Variant;
namespace xml = orvogen::model::xml;

SFCSimple::SFCSimple(Model* model, const util::XmlString& name, const util::XTime& timeSlice)
    : SFCItem(model), ProgramRef(model, nullptr), m_name(name), m_timeSlice(timeSlice) {
    model->registerObserver(DataRole::ItemInserted, this);
    model->registerObserver(DataRole::ItemRemoved, this);
}

SFCSimple::SFCSimple(Model* model, const std::shared_ptr<orvogen::sdf::Model>& subprogram,
                     const util::XmlString& name, const util::XTime& timeSlice)
    : SFCItem(model), ProgramRef(model, subprogram), m_name(name), m_timeSlice(timeSlice) {
    // A step may run no subprogram; create() then passes null and there is nothing to observe.
    if (subprogram) {
        subprogram->registerObserver(DataRole::ProgramUpdated, this);
        subprogram->registerObserver(DataRole::NameChanged, this);
    }
}

SFCSimple::~SFCSimple() = default;

std::shared_ptr<SFCItem> SFCSimple::create(Model* model, const util::XTime& timeSlice) {
    // The count is only a first proposal and can be taken already: with Step0, Step1 and Step2,
    // removing Step0 leaves two steps, so the proposal is "Step2" again.
    // generateUniqueSimpleName() has to settle such a clash.
    const util::XmlString name =
        model->generateUniqueSimpleName("Step" + std::to_string(model->numSFCSimples()));
    return std::shared_ptr<SFCItem>(new SFCSimple(model, name, timeSlice));
}

std::shared_ptr<SFCItem>
SFCSimple::create(Model* model, const xercesc::DOMElement* element,
                  const std::shared_ptr<orvogen::gen::session::SerializationIdSession>& session,
                  const util::XTime& defaultTimeSlice) {
    const util::XmlString name = xml::attribute(element, "md:name");
    const util::XmlString subprogramId = xml::attribute(element, "md:sdfModel");
    std::shared_ptr<orvogen::sdf::Model> subprogram;
    // An empty identifier means a step without a subprogram. An identifier that the session does
    // not know is an error that ends the reading of this step, as the step would otherwise
    // silently run nothing.
    if (!subprogramId.isEmpty()) {
        orvogen::sdf::Model* found = session->getSDFModel(subprogramId);
        if (!found)
            throw util::Exception("The step " + util::inQuotes(name.toStdString()) +
                                  " runs the unknown subprogram " + util::inQuotes(subprogramId.toStdString()) +
                                  ".");
        subprogram = found->getPtr();
    }
    // The default holds unless the element has an md:timeslice child. Its seconds are read as
    // unsigned 64-bit and turned back into a signed count by timeSlice(), so 18446744073709551615
    // stands for -1.
    util::XTime timeSlice = defaultTimeSlice;
    if (const auto* stored =
            util::DOMUtil::getUniqueChildElementByName(element, "md:timeslice", false, false))
        timeSlice = sfc::timeSlice(util::DOMUtil::getUnsignedLongLongAttribute(stored, "md:sec"),
                                   util::DOMUtil::getIntAttribute(stored, "md:nsec"));
    return std::shared_ptr<SFCItem>(new SFCSimple(model, subprogram, name, timeSlice));
}

void SFCSimple::setName(const util::XmlString& name) {
    orvogen::model::Program::ScopedLock lock;
    getSFCParentProgram()->getExclusiveLock(lock);
    // The stored name can differ from the requested one, so observers are sent m_name and not the
    // argument. Jumps to this step forward that notification.
    m_name = getModel()->generateUniqueSimpleName(name);
    notify(DataRole::NameChanged, this, Variant(m_name.toStdString()));
}

// True when a step, a jump or a parallel construct follows directly, so that no guard stands
// between this step and what comes next. At the end of a sequence there is no next item and the
// result is false.
bool SFCSimple::isLeftRunning() const {
    const std::shared_ptr<SFCItem> next = getNext();
    return next && !std::dynamic_pointer_cast<SFCTransition>(next) &&
           !std::dynamic_pointer_cast<SFCAlternative>(next);
}

std::shared_ptr<orvogen::sdf::Model> SFCSimple::getSDFModel() const {
    return std::dynamic_pointer_cast<orvogen::sdf::Model>(getProgramRef());
}

const util::XmlString& SFCSimple::getSDFName() const {
    // The method returns a reference, so the empty name has to outlive the call.
    static const util::XmlString none;
    const auto subprogram = getSDFModel();
    return subprogram ? subprogram->getName() : none;
}

// The old subprogram is detached completely before setProgramRef(), because getSDFModel() reads
// that reference and would afterwards give the new one. The local `previous` keeps the old
// subprogram alive meanwhile. Null is allowed and leaves the step without a subprogram. The
// notification comes last, so that transitions refreshing their guards on StepProgramChanged
// already see the new interface.
void SFCSimple::setSDFModel(const std::shared_ptr<orvogen::sdf::Model>& subprogram) {
    if (const auto previous = getSDFModel()) {
        previous->deregisterObserver(DataRole::ProgramUpdated, this);
        previous->deregisterObserver(DataRole::NameChanged, this);
        previous->removeParentProgram(getModel());
        // The chart need not belong to a project; then there is no record to remove.
        if (orvogen::model::Project* project = getModel()->getProject())
            project->removeSFCSimple(previous, std::static_pointer_cast<SFCSimple>(getPtr()));
    }
    setProgramRef(subprogram);
    if (subprogram) {
        subprogram->registerObserver(DataRole::ProgramUpdated, this);
        subprogram->registerObserver(DataRole::NameChanged, this);
        subprogram->addParentProgram(getModel());
        getModel()->addSFCSimpleToProject(getPtr());
    }
    notify(DataRole::StepProgramChanged, this, Variant(subprogram));
}

const std::string& SFCSimple::getIdentifier(orvogen::gen::session::SerializationIdSession& session) const {
    return session.addSFCItem(this, "simple_" + util::escapeCIdentifier(m_name.toStdString()), true, true);
}

void SFCSimple::acceptGenerator(orvoutil::gen::Generator& generator) {
    gen::sfcVisitor(generator).visitSFCSimple(std::static_pointer_cast<SFCSimple>(getPtr()));
}

void SFCSimple::on_notify(const DataRole& role, ObservableType* sender, const Variant& value) {
    const auto subprogram = getSDFModel();
    const bool fromChart = sender == static_cast<ObservableType*>(getModel());
    const bool fromSubprogram = subprogram && sender == static_cast<ObservableType*>(subprogram.get());
    const bool aboutThis = value.get<std::shared_ptr<SFCItem>>().get() == this;
    switch (role) {
    case DataRole::ItemInserted:
        if (fromChart && aboutThis && subprogram) {
            subprogram->addParentProgram(getModel());
            subprogram->registerObserver(DataRole::ProgramUpdated, this);
        }
        break;
    case DataRole::ItemRemoved:
        if (fromChart && aboutThis && subprogram) {
            subprogram->deregisterObserver(DataRole::ProgramUpdated, this);
            subprogram->removeParentProgram(getModel());
        }
        break;
    case DataRole::NameChanged:
        if (fromSubprogram) {
            // Sent under a role of its own, since NameChanged from a step means that the step
            // itself was renamed, and jumps pass that on.
            notify(DataRole::StepProgramRenamed, this, value);
            refreshTransitionsBelow();
        }
        break;
    // An update can change the interface variables that the guards below refer to, so guards
    // parsed earlier may no longer fit.
    case DataRole::ProgramUpdated:
        if (fromSubprogram)
            refreshTransitionsBelow();
        break;
    default:
        break;
    }
}

// Finds the transitions that leave this step. The last step of a branch has no next item, so the
// item after the enclosing construct is taken instead. An alternative construct yields its own
// transitions, a plain transition yields itself, and anything else, such as a jump, yields an
// empty list.
zeb::core::List<std::shared_ptr<SFCTransition>> SFCSimple::getTransitionsBelow() const {
    std::shared_ptr<SFCItem> below = getNext();
    if (!below && getParent())
        below = getParent()->getNext();
    if (auto* alternative = dynamic_cast<SFCAlternative*>(below.get()))
        return alternative->getTransitions();
    if (auto transition = std::dynamic_pointer_cast<SFCTransition>(below))
        return {transition};
    return {};
}

void SFCSimple::refreshTransitionsBelow() const {
    const auto transitions = getTransitionsBelow();
    if (transitions.isEmpty()) {
        orvoutil::Log::singleton() << orvoutil::Log::Error
                                   << "Unable to find transition condition for modified SFCSimple!" << '\n';
        return;
    }
    // The guard text stays the same; refresh() discards the parsed form, so that the next
    // getExpr() parses it against the current interface.
    for (const auto& transition : transitions)
        transition->refresh();
}

} // namespace orvogen::sfc
