// Reading a dataflow subprogram back from a project file's md:sdf element.

#include "UnitElements.h"
#include "orvogen/Exceptions.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/model/Project.h"
#include "orvogen/model/XmlReading.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorDevice.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/ActorVariantRegistry.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvoutil/Log.h"
#include "util/DOMUtil.h"
#include "util/InQuotes.h"

#include <functional>
#include <map>
#include <vector>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMNodeList.hpp>

namespace orvogen::sdf {

namespace {

namespace xml = orvogen::model::xml;
using orvogen::gen::session::SerializationIdSession;
using unit_elements::requiredChild;
using xercesc::DOMElement;

// The md:utspec elements of the units' document by md:id, the first of an id in
// document order winning. Found by name, so whether or not the parser knew the
// attribute as an identifier; gathered once, when the first unit names one.
class TypeChoicesIndex {
public:
    // Null when the document has no md:utspec of that id.
    const DOMElement* find(const DOMElement* unit, const util::XmlString& id) {
        if (!m_gathered) {
            const xercesc::DOMNodeList* candidates =
                unit->getOwnerDocument()->getElementsByTagName(u"md:utspec");
            const XMLSize_t count = candidates->getLength();
            for (XMLSize_t index = 0; index < count; ++index) {
                const auto* candidate = static_cast<const DOMElement*>(candidates->item(index));
                m_byId.emplace(xml::attribute(candidate, u"md:id"), candidate);
            }
            m_gathered = true;
        }
        const auto found = m_byId.find(id);
        return found != m_byId.end() ? found->second : nullptr;
    }

private:
    bool m_gathered = false;
    std::map<util::XmlString, const DOMElement*> m_byId;
};

// Units, programs and edges are found by their identifiers, which the session
// keeps per kind: an identifier it knows already would leave the references
// to the first holder.
[[noreturn]] void refuseTakenId(const std::string& id, const std::string& newcomer,
                                const std::string& holder) {
    throw ProjectParserException(0, "The id " + util::inQuotes(id) + " of " + newcomer + " is taken by " +
                                        holder + ".");
}

std::string subprogramLabel(const util::XmlString& name) {
    return "subprogram " + util::inQuotes(name.toStdString());
}

std::string unitLabel(const util::XmlString& name, const Model& program) {
    return "unit " + util::inQuotes(name.toStdString()) + " in " + subprogramLabel(program.getName());
}

// The first variant, in identifier order, that the project's devices offer
// this program for the block type under the stored variant and device names.
std::shared_ptr<ActorVariantDescriptor> findVariant(const Model& program, const ActorType& type,
                                                    const XMLCh* variantName, const XMLCh* deviceName) {
    const ActorVariantRegistry& variants = *program.getProject()->actorVariantRegistry();
    for (auto entry = variants.getByIdBegin(); entry != variants.getByIdEnd(); ++entry) {
        const std::shared_ptr<ActorVariantDescriptor>& variant = entry->second;
        const ActorDevice* device = variant->getDeviceInstance();
        if (variant->getProgram() == &program && variant->getActorTypeId() == type.getId() &&
            variant->getName() == variantName && device && device->instanceName() == deviceName)
            return variant;
    }
    return nullptr;
}

class ProgramReader {
public:
    ProgramReader(Model& program, std::shared_ptr<SerializationIdSession> session)
        : m_program(program), m_graph(*program.getSDFGraph()), m_session(std::move(session)) {}

    void readUnit(const DOMElement* unit);
    void readEdge(const DOMElement* edge);

private:
    // The actor read for this program under the unit identifier `id`; the
    // refusal begins with what `failure` returns.
    std::shared_ptr<Actor> actorOf(const std::string& id, const std::function<std::string()>& failure) const;

    Model& m_program;
    SDFGraph& m_graph;
    const std::shared_ptr<SerializationIdSession> m_session;
    TypeChoicesIndex m_typeChoices;
};

void ProgramReader::readUnit(const DOMElement* unit) {
    const util::XmlString typeId = xml::attribute(unit, u"md:type");
    const std::shared_ptr<ActorType> type = ActorTypeRegistry::singleton().getType(typeId);
    if (!type)
        throw ActorTypeNotRegistered(typeId.toStdString());
    const util::XmlString name = xml::attribute(unit, u"md:name");
    const std::string id = xml::attributeText(unit, u"md:id");
    if (const Actor* holder = m_session->getActor(id))
        refuseTakenId(id, unitLabel(name, m_program), unitLabel(holder->getName(), *holder->getModel()));
    const std::shared_ptr<ActorVariantDescriptor> variant =
        findVariant(m_program, *type, util::DOMUtil::getAttributeValue(unit, u"md:variantName"),
                    util::DOMUtil::getAttributeValue(unit, u"md:deviceInstanceName"));
    if (!variant)
        throw ProjectParserException(0, "Could not add unit with name " + name.toStdString() +
                                            " (unable to resolve variant ID)");
    const std::shared_ptr<Actor> actor =
        m_graph.addVertex(type->getId(), name, variant->getDeviceInstance(), variant->getId());
    if (!actor)
        throw ProjectParserException(0, "Could not add unit with name " + name.toStdString());

    // A unit without type choices still has its stored values and properties.
    const util::XmlString choicesId = xml::attribute(unit, u"md:utspec");
    const DOMElement* choices = nullptr;
    if (!choicesId.isEmpty()) {
        choices = m_typeChoices.find(unit, choicesId);
        if (!choices)
            throw ProjectParserException(0, "Could not resolve specialization ID " + choicesId.toStdString());
    }
    try {
        Model::applyActorTypeSpecialization(actor, choices, unit, m_session);
    } catch (...) {
        if (choices)
            orvoutil::Log::singleton() << orvoutil::Log::Error << "Error applying actor type specialization "
                                       << util::inQuotes(choicesId.toStdString()) << " to actor "
                                       << util::inQuotes(name.toStdString()) << " of type "
                                       << util::inQuotes(typeId.toStdString()) << "!" << '\n';
        throw;
    }
    m_session->addActor(actor.get(), id, false, true);
}

std::shared_ptr<Actor> ProgramReader::actorOf(const std::string& id,
                                              const std::function<std::string()>& failure) const {
    // The session may know the identifier from another program of the file,
    // which lives while the file is read; only this program's actors, every
    // one of them read here, can be joined.
    Actor* actor = m_session->getActor(id);
    if (!actor || actor->getModel() != &m_program)
        throw ProjectParserException(0, failure() + ": there is no actor " + util::inQuotes(id) +
                                            " in this program!");
    return actor->getPtr();
}

void ProgramReader::readEdge(const DOMElement* edge) {
    const std::string id = xml::attributeText(edge, u"md:id");
    if (m_session->getEdge(id).isValid())
        refuseTakenId(id, "an edge in " + subprogramLabel(m_program.getName()), "another edge");
    const unsigned production = util::DOMUtil::getUnsignedIntAttribute(edge, "md:prod");
    const unsigned consumption = util::DOMUtil::getUnsignedIntAttribute(edge, "md:cons");
    const unsigned delay = util::DOMUtil::getUnsignedIntAttribute(edge, "md:delay");
    const DOMElement* from = requiredChild(edge, "md:from");
    const DOMElement* to = requiredChild(edge, "md:to");
    const std::string fromUnit = xml::attributeText(from, u"md:unit");
    const std::string toUnit = xml::attributeText(to, u"md:unit");
    // Made only for a refusal: every edge of a large program passes here.
    const auto origin = [&id] { return "Unable to determine edge origin for edge " + util::inQuotes(id); };
    const auto destination = [&id] {
        return "Unable to determine edge destination for " + util::inQuotes(id);
    };
    const std::shared_ptr<Actor> source = actorOf(fromUnit, origin);
    const std::shared_ptr<Actor> target = actorOf(toUnit, destination);

    const std::string outName = xml::attributeText(from, u"md:con");
    const std::shared_ptr<Connector> out = source->getOutConnector(outName);
    if (!out)
        throw ProjectParserException(0, origin() + ": actor " + util::inQuotes(fromUnit) +
                                            " has no output connector named " + util::inQuotes(outName) +
                                            "!");
    const std::string inName = xml::attributeText(to, u"md:con");
    const std::shared_ptr<Connector> in = target->getInConnector(inName);
    if (!in)
        throw ProjectParserException(0, destination() + ": actor " + util::inQuotes(toUnit) +
                                            " has no input connector named " + util::inQuotes(inName) + "!");
    try {
        m_session->addEdge(m_graph.addEdge(source, target, out, in, production, consumption, delay), id,
                           false, true);
    } catch (...) {
        orvoutil::Log::singleton() << orvoutil::Log::Error << "Error adding edge " << util::inQuotes(id)
                                   << "!" << '\n';
        throw;
    }
}

} // namespace

std::shared_ptr<Model> Model::create(orvogen::model::Project* project, const DOMElement* sdf,
                                     std::shared_ptr<SerializationIdSession> session) {
    const util::XmlString name = xml::attribute(sdf, u"md:name");
    const std::string id = xml::attributeText(sdf, u"md:id");
    if (const Model* holder = session->getSDFModel(id))
        refuseTakenId(id, subprogramLabel(name), subprogramLabel(holder->getName()));
    // A stored name is used as it is: whoever imports into another project
    // renames afterwards.
    const std::shared_ptr<Model> program = make(project, name);
    session->addSDFModel(program.get(), id, false, true);
    const DOMElement* units = requiredChild(sdf, "md:units");

    ProgramReader reader(*program, session);
    program->beginUpdate();
    try {
        for (const DOMElement* unit : xml::childElements(units, "md:unit"))
            reader.readUnit(unit);
        for (const DOMElement* edge : xml::childElements(requiredChild(sdf, "md:edges"), "md:edge"))
            reader.readEdge(edge);
    } catch (...) {
        program->abandon();
        program->endUpdate(false);
        throw;
    }
    program->endUpdate(true);
    return program;
}

} // namespace orvogen::sdf
