#pragma once

#include "orvogen/sfc/gen/SFCVisitor.h"
#include "orvoutil/gen/XMLGenerator.h"

#include <memory>
#include <xercesc/dom/DOMElement.hpp>

namespace orvogen::gen::session {
class SerializationIdSession;
}

namespace util {
class XmlString;
}

namespace orvogen::sfc {

class SFCComplex;
class SFCItem;

// Writes charts into the md:sfcs element of a project file, each chart an
// md:sfc with its sequences, identifiers from the save's session. Jump
// destinations and subprograms are written with the identifiers their own
// elements carry.
class XMLGenerator : public orvoutil::gen::XMLGenerator, public gen::SFCVisitor {
public:
    XMLGenerator(xercesc::DOMElement* sfcs,
                 std::shared_ptr<orvogen::gen::session::SerializationIdSession> session);

    void visitModel(std::shared_ptr<Model> model) override;
    // Each item operation writes the item alone; the sequence is written in
    // order by the visit of its chart or container.
    void visitSFCSimple(std::shared_ptr<SFCSimple> step) override;
    void visitSFCTransition(std::shared_ptr<SFCTransition> transition) override;
    void visitSFCJump(std::shared_ptr<SFCJump> jump) override;
    void visitSFCParallel(std::shared_ptr<SFCParallel> parallel) override;
    void visitSFCAlternative(std::shared_ptr<SFCAlternative> alternative) override;

private:
    // Appends an element of the item's kind with its md:id to the current element.
    xercesc::DOMElement* appendItem(const char* name, const SFCItem& item);
    static xercesc::DOMElement* append(xercesc::DOMElement* parent, const char* name);
    static void setAttribute(xercesc::DOMElement* element, const char* name, const util::XmlString& value);
    // Appends an md:sfcSequence to `parent` and writes the items from `first` on into it.
    void writeSequence(xercesc::DOMElement* parent, const std::shared_ptr<SFCItem>& first);
    void writeBranches(xercesc::DOMElement* element, const SFCComplex& container);

    xercesc::DOMElement* m_current;
    const std::shared_ptr<orvogen::gen::session::SerializationIdSession> m_session;
};

} // namespace orvogen::sfc
