#pragma once

#include "orvogen/sdf/gen/SDFVisitor.h"
#include "orvoutil/gen/XMLGenerator.h"
#include "util/XmlWriter.h"

#include <memory>
#include <xercesc/dom/DOMElement.hpp>

namespace orvogen::gen::session {
class SerializationIdSession;
}

namespace orvogen::sdf {

// Writes dataflow subprograms (md:sdf) and the type choices of their blocks
// (md:utspec) into a project file, below the element it is given. Identifiers
// come from the save's session, so the edges name their units and the units
// their type choices exactly as those elements are identified. The elements
// are written as text that the serializer puts in place (util::XmlWriter): a
// large program would otherwise cost far more as DOM nodes than its file.
class XMLGenerator : public orvoutil::gen::XMLGenerator, public gen::SDFVisitor {
public:
    XMLGenerator(xercesc::DOMElement* parent,
                 std::shared_ptr<orvogen::gen::session::SerializationIdSession> session);

    void visitActor(std::shared_ptr<Actor> actor) override;
    void visitActorTypeSpecialization(std::shared_ptr<ActorTypeSpecialization> specialization) override;
    void visitModel(std::shared_ptr<Model> model) override;
    void visitSDFGraph(std::shared_ptr<SDFGraph> graph) override;
    // The schedule is recomputed on load and never stored.
    void visitSDFScheduleNode(std::shared_ptr<SDFScheduleNode> node) override;

private:
    util::XmlWriter m_writer;
    const std::shared_ptr<orvogen::gen::session::SerializationIdSession> m_session;
};

} // namespace orvogen::sdf
