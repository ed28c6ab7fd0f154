/*
 * Describes a preconfigured variant of an actor type: type choices, preset values and the device
 * resources it needs. A variant made for a device in a project enters that project's registry at
 * creation, and its requirements are read afterwards from XML. New actors receive the types and
 * values through initializeActor. While actors come and go in the graph, notifications claim and
 * free the resources and keep the use counts. Claiming and freeing pass the same requirements, so
 * these must not change while actors use the variant.
 */
#include "orvogen/sdf/ActorVariantDescriptor.h"

#include "ActorVariables.h"
#include "orvogen/model/Project.h"
#include "orvogen/model/XmlReading.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorDevice.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/ActorTypeSpecializationDescriptor.h"
#include "orvogen/sdf/ActorVariantRegistry.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/StateVariable.h"
#include "orvoutil/Log.h"
#include "util/DOMUtil.h"
#include "util/InQuotes.h"
#include "zeb/core/variant/Serializer.h"

#include <algorithm>
#include <map>
#include <xercesc/dom/DOMNode.hpp>

namespace orvogen::sdf {

using orvogen::observer::DataRole;
using zeb::core::variant::Variant;
namespace xml = orvogen::model::xml;

namespace {

// Writes the preset text as a value of the variable's current type; a name
// the actor lacks gets the warning naming its kind.
template <class Lookup>
void presetValues(const ActorVariantDescriptor::ValueMap& values, Lookup lookup, const char* kind,
                  const util::XmlString& variantName) {
    // A name that is not found is reported and the remaining presets are still written.
    for (const auto& [name, text] : values) {
        if (const auto variable = lookup(name)) {
            // The serializer is told the type by its XML id, so the same text can give different
            // values depending on the type chosen for the variable.
            variable->write(zeb::core::variant::Serializer::singleton().load(
                text.toStdString(), variable->getType()->getXmlId(false).toStdString()));
            continue;
        }
        orvoutil::Log::singleton() << orvoutil::Log::Warning << "Attempted to initialize non-existing "
                                   << kind << " " << util::inQuotes(name) << " with value "
                                   << util::inQuotes(text) << " when instantiating actor variant type "
                                   << util::inQuotes(variantName) << "!" << '\n';
    }
}

} // namespace

// Registration needs the finished shared pointer, so it happens here and not in the constructor.
// The id serves as both registry keys, as a number and as text; the variant's name is not a key,
// which is why getAVD has to search for it.
std::shared_ptr<ActorVariantDescriptor>
ActorVariantDescriptor::create(Model* program, ActorDevice* device, const util::XmlString& name,
                               const util::UniqueId<ActorType>& type, const ValueMap& inValues,
                               const ValueMap& stateValues,
                               const std::shared_ptr<ActorTypeSpecializationDescriptor>& typeChoices) {
    const std::shared_ptr<ActorVariantDescriptor> variant(
        new ActorVariantDescriptor(program, device, name, type, inValues, stateValues, typeChoices));
    // A variant without a device, or whose device has no project, is returned unregistered.
    if (device && device->getProject())
        device->getProject()->actorVariantRegistry()->addType(
            variant->getId(), util::XmlString(variant->getId().value()), variant);
    return variant;
}

ActorVariantDescriptor::ActorVariantDescriptor(
    Model* program, ActorDevice* device, const util::XmlString& name, const util::UniqueId<ActorType>& type,
    const ValueMap& inValues, const ValueMap& stateValues,
    const std::shared_ptr<ActorTypeSpecializationDescriptor>& typeChoices)
    : m_program(program), m_device(device), m_name(name), m_type(type), m_inValues(inValues),
      m_stateValues(stateValues), m_typeChoices(typeChoices), m_attributes(ActorVariantAttributes::create()) {
}

// Detaches explicitly, since a notification arriving later would call on_notify on a destroyed
// object.
ActorVariantDescriptor::~ActorVariantDescriptor() {
    detachFromObservables();
}

// Only the type's id is stored, so each call looks the type up in the global registry.
std::shared_ptr<ActorType> ActorVariantDescriptor::getActorType() const {
    return ActorTypeRegistry::singleton().getType(m_type);
}

// Type choices reach inputs, outputs and state variables, while preset values are written to
// inputs and state variables only.
void ActorVariantDescriptor::initializeActor(Actor& actor) const {
    // The types first: the preset texts are read as values of the chosen types.
    if (m_typeChoices)
        forEachVariable(actor, [this, &actor](orvogen::model::Variable& variable) {
            m_typeChoices->apply(actor, variable);
        });
    presetValues(
        m_inValues, [&actor](const std::string& name) { return actor.getInConnector(name); },
        "input connector", m_name);
    presetValues(
        m_stateValues, [&actor](const std::string& name) { return actor.getStateVariable(name); },
        "state variable", m_name);
}

// Entries are added to those already held, so reading the same element twice would raise the
// needs. The variant name and the device serve the warning text only, and the device may be null.
void ActorVariantDescriptor::readResourceRequirements(const util::XmlString& variantName,
                                                      const xercesc::DOMElement* requirements,
                                                      const ActorDevice* device) {
    for (const xercesc::DOMNode* node = requirements->getFirstChild(); node; node = node->getNextSibling()) {
        if (node->getNodeType() != xercesc::DOMNode::ELEMENT_NODE)
            continue;
        const auto* element = static_cast<const xercesc::DOMElement*>(node);
        const util::XmlString name(element->getTagName());
        if (name == "dev:resource") {
            // A missing or empty quantity means one unit, and a quantity below 1 adds no
            // requirement. So no attribute gives 1, "3" gives 3, and "0" is dropped.
            const int quantity = xml::attribute(element, "dev:quantity").isEmpty()
                                     ? 1
                                     : util::DOMUtil::getIntAttribute(element, "dev:quantity");
            if (quantity >= 1)
                m_requirements.emplace(xml::attribute(element, "dev:name"), quantity);
        } else if (name == "dev:resourceclass") {
            // The warning is one sentence written in parts; the middle part appears only if there
            // is a device and its type's origin is known. A resource class adds nothing to the
            // requirements.
            orvoutil::Log& log = orvoutil::Log::singleton();
            log << orvoutil::Log::Warning << "The actor variant " << util::inQuotes(variantName);
            if (const auto origin = device ? device->deviceTypeOrigin() : std::nullopt)
                log << ", which is needed for device instance " << util::inQuotes(device->instanceName())
                    << " of type " << util::inQuotes(origin->id) << " defined in "
                    << util::inQuotes(origin->file) << ",";
            log << " requires resource classes, which are not yet implemented!" << '\n';
        }
    }
}

// A variant may name a resource several times and need more than one unit of
// it, so a device that has some of each left may still be short.
bool ActorVariantDescriptor::resourcesSuffice() const {
    // Without a device there is no stock to compare with, so nothing can be short.
    if (!m_device)
        return true;
    // Needs are summed per resource before comparing. Entries of 2 and 3 for one resource need 5;
    // with 4 available each entry alone would pass, but 4 >= 5 fails.
    std::map<util::XmlString, long> needs;
    for (const auto& [resource, quantity] : m_requirements)
        needs[resource] += quantity;
    // With no requirements the map is empty and all_of returns true.
    return std::all_of(needs.begin(), needs.end(), [this](const auto& need) {
        return m_device->getAvailableQuantity(m_program, need.first) >= need.second;
    });
}

void ActorVariantDescriptor::on_notify(const DataRole& role, ObservableType*, const Variant&) {
    // An actor is made only from a variant that its device offers, so a
    // variant that actors use always has a device.
    if (!m_device)
        return;
    if (role == DataRole::GraphElementAdded) {
        // The requirements are claimed once per added actor, so two actors of this variant claim
        // them twice. A failed claim is logged, and the actor is still counted as a use.
        if (!m_device->claimResources(m_program, m_requirements))
            orvoutil::Log::singleton()
                << orvoutil::Log::Error << "Unable to claim resources for actor variant "
                << util::inQuotes(m_name) << "!" << '\n';
        ++m_useCount;
        // The device counts by variant name, whereas m_useCount belongs to this descriptor alone.
        m_device->incrementActorVariantGlobalUseCount(m_name);
    } else if (role == DataRole::GraphElementRemoved) {
        if (!m_device->freeResources(m_program, m_requirements))
            orvoutil::Log::singleton()
                << orvoutil::Log::Error << "Unable to free resources for actor variant "
                << util::inQuotes(m_name) << "!" << '\n';
        // The check keeps the count from dropping below zero if a removal arrives without a
        // matching addition.
        if (m_useCount > 0)
            --m_useCount;
        m_device->decrementActorVariantGlobalUseCount(m_name);
    }
}

} // namespace orvogen::sdf
