/*
 * Writes a chart as XML by visiting its items in order. Each visit appends an element to
 * m_current, the sequence being written, and constructs open a nested sequence for each branch.
 * Identifiers come from the session, which lets jumps and steps refer to other elements.
 */
#include "orvogen/sfc/XMLGenerator.h"

#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCAlternative.h"
#include "orvogen/sfc/SFCJump.h"
#include "orvogen/sfc/SFCParallel.h"
#include "orvogen/sfc/SFCSimple.h"
#include "orvogen/sfc/SFCTransition.h"
#include "util/XmlString.h"
#include "util/XmlVocabulary.h"

#include <cstdint>
#include <string>
#include <xercesc/dom/DOMDocument.hpp>

namespace orvogen::sfc {

namespace {

// Static, so the namespace is converted once and the returned reference stays valid.
const util::XmlString& modelNamespace() {
    static const util::XmlString name(util::vocabularyNamespace("model"));
    return name;
}

} // namespace

XMLGenerator::XMLGenerator(xercesc::DOMElement* sfcs,
                           std::shared_ptr<orvogen::gen::session::SerializationIdSession> session)
    : orvoutil::gen::XMLGenerator(sfcs), m_current(sfcs), m_session(std::move(session)) {}

void XMLGenerator::visitModel(std::shared_ptr<Model> model) {
    xercesc::DOMElement* chart = append(m_current, "md:sfc");
    setAttribute(chart, "md:id", util::XmlString(model->getIdentifier(*m_session)));
    // A chart without a root item still gets an empty md:sfcSequence.
    writeSequence(chart, model->getRootItem());
}

void XMLGenerator::visitSFCSimple(std::shared_ptr<SFCSimple> step) {
    xercesc::DOMElement* element = appendItem("md:sfcSimple", *step);
    // Left out when the step runs nothing; SFCSimple::create() takes the missing attribute as no
    // subprogram.
    if (const auto subprogram = step->getSDFModel())
        setAttribute(element, "md:sdfModel", util::XmlString(subprogram->getIdentifier(*m_session)));
    setAttribute(element, "md:name", step->getName());
    xercesc::DOMElement* timeSlice = append(element, "md:timeslice");
    // Seconds and nanoseconds are stored as separate whole numbers, the two parts that timeSlice()
    // puts together on reading.
    setAttribute(timeSlice, "md:sec", util::XmlString(std::to_string(step->getTimeSlice().getSec())));
    setAttribute(
        timeSlice, "md:nsec",
        util::XmlString(std::to_string(static_cast<std::int32_t>(step->getTimeSlice().getNanoSec()))));
}

void XMLGenerator::visitSFCTransition(std::shared_ptr<SFCTransition> transition) {
    // The guard is written as its text, so one that does not parse is stored too.
    setAttribute(appendItem("md:sfcTransition", *transition), "md:guard", transition->getExprStr());
}

void XMLGenerator::visitSFCJump(std::shared_ptr<SFCJump> jump) {
    xercesc::DOMElement* element = appendItem("md:sfcJump", *jump);
    // A jump can be written before its destination, so the session must give the same identifier
    // here as for the md:id of that step. Without a destination the attribute is left out.
    if (const auto destination = jump->getJumpDestination())
        setAttribute(element, "md:dest", util::XmlString(destination->getIdentifier(*m_session)));
}

void XMLGenerator::visitSFCParallel(std::shared_ptr<SFCParallel> parallel) {
    writeBranches(appendItem("md:sfcParallel", *parallel), *parallel);
}

void XMLGenerator::visitSFCAlternative(std::shared_ptr<SFCAlternative> alternative) {
    writeBranches(appendItem("md:sfcAlternative", *alternative), *alternative);
}

xercesc::DOMElement* XMLGenerator::appendItem(const char* name, const SFCItem& item) {
    xercesc::DOMElement* element = append(m_current, name);
    setAttribute(element, "md:id", util::XmlString(item.getIdentifier(*m_session)));
    return element;
}

xercesc::DOMElement* XMLGenerator::append(xercesc::DOMElement* parent, const char* name) {
    // The element is created by the parent's own document, as DOM refuses to append a node that
    // belongs to another one.
    xercesc::DOMElement* element =
        parent->getOwnerDocument()->createElementNS(modelNamespace(), util::XmlString(name));
    parent->appendChild(element);
    return element;
}

void XMLGenerator::setAttribute(xercesc::DOMElement* element, const char* name,
                                const util::XmlString& value) {
    element->setAttributeNS(modelNamespace(), util::XmlString(name), value);
}

// The enclosing sequence is restored at the end because branches call this method again through
// the items. For a parallel construct followed by a transition, the transition would otherwise
// land in the last branch. Only nesting recurses; the items of one sequence are taken in a loop.
void XMLGenerator::writeSequence(xercesc::DOMElement* parent, const std::shared_ptr<SFCItem>& first) {
    xercesc::DOMElement* const enclosing = m_current;
    m_current = append(parent, "md:sfcSequence");
    for (std::shared_ptr<SFCItem> item = first; item; item = item->getNext())
        item->acceptGenerator(*this);
    m_current = enclosing;
}

// The order of the sequences is the order of the branches, as no branch number is written.
void XMLGenerator::writeBranches(xercesc::DOMElement* element, const SFCComplex& container) {
    for (auto entry = container.getStartItemsBegin(); entry != container.getStartItemsEnd(); ++entry)
        writeSequence(element, *entry);
}

} // namespace orvogen::sfc
