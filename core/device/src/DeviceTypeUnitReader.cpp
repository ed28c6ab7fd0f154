/*
 * Turns one unit element of a device description into an actor variant descriptor. The unit's type
 * must be known to the type registry, and a specialization named by the unit must be found in the
 * same document; if either lookup fails, a message is logged and the result is null. Otherwise the
 * descriptor is created from the name, the type's ID and two expression lists, and then completed
 * from optional child elements. The device instance may be null; it makes the messages more exact
 * and is passed on when resource requirements are read.
 */
#include "orvogen/device/model/DeviceTypeUnitReader.h"

#include "orvogen/model/GuiInfo.h"
#include "orvogen/model/XmlReading.h"
#include "orvogen/sdf/ActorDevice.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/ActorTypeSpecializationDescriptor.h"
#include "orvogen/sdf/ActorVariantAttributes.h"
#include "orvogen/sdf/ActorVariantDescriptor.h"
#include "orvoutil/Log.h"
#include "util/DOMUtil.h"
#include "util/InQuotes.h"

#include <xercesc/dom/DOMDocument.hpp>

namespace orvogen::device::model {

namespace xml = orvogen::model::xml;

namespace {

// Callers take a null result as an absent section, so a unit may leave out the sections looked up
// here.
const xercesc::DOMElement* child(const xercesc::DOMElement* parent, const char* name) {
    return util::DOMUtil::getUniqueChildElementByName(parent, name, false, false);
}

// The "md:varExpr" entries of an expression list: variable name to value text.
orvogen::sdf::ActorVariantDescriptor::ValueMap readValues(const xercesc::DOMElement* list) {
    orvogen::sdf::ActorVariantDescriptor::ValueMap values;
    // A missing list gives the same empty map as a list without entries.
    if (!list)
        return values;
    for (const xercesc::DOMElement* entry : xml::childElements(list)) {
        // Elements of other names are skipped. If a variable name occurs twice, the later entry
        // replaces the earlier one.
        if (xml::nameOf(entry) == "md:varExpr")
            values[xml::attribute(entry, "md:varname").toStdString()] = xml::attribute(entry, "md:value");
    }
    return values;
}

// "device instance "I" of type "T" defined in "F"", or nothing for no
// instance or one whose type came from no description.
std::string described(const orvogen::sdf::ActorDevice* instance) {
    const auto origin = instance ? instance->deviceTypeOrigin() : std::nullopt;
    if (!origin)
        return {};
    return "device instance " + util::inQuotes(instance->instanceName().toStdString()) + " of type " +
           util::inQuotes(origin->id.toStdString()) + " defined in " + util::inQuotes(origin->file);
}

} // namespace

// Both lookups that can fail come before the descriptor is created, so the caller gets either null
// or a descriptor that went through all the steps below.
std::shared_ptr<orvogen::sdf::ActorVariantDescriptor>
readDeviceTypeUnit(const xercesc::DOMElement* unit, const orvogen::sdf::ActorDevice* instance) {
    const util::XmlString typeId = xml::attribute(unit, "dev:type");
    const std::shared_ptr<orvogen::sdf::ActorType> type =
        orvogen::sdf::ActorTypeRegistry::singleton().getType(typeId);
    if (!type) {
        // Without a usable instance the message has the general wording "which is referred to from
        // within a device"; with one it names the instance, its type and the defining file.
        const std::string needer = described(instance);
        orvoutil::Log::singleton() << orvoutil::Log::Warning << "Actor type "
                                   << util::inQuotes(typeId.toStdString())
                                   << (needer.empty() ? ", which is referred to from within a device"
                                                      : ", which is needed for " + needer)
                                   << ", could not be found in the unit library!" << '\n';
        return nullptr;
    }
    util::XmlString name = xml::attribute(unit, "dev:name");
    // The fallback must come before the specialization is looked up, because the error message
    // there names the variant.
    if (name.isEmpty())
        name = typeId;

    // The type choices are found as a document-wide ID, which the schema declares.
    std::shared_ptr<orvogen::sdf::ActorTypeSpecializationDescriptor> typeChoices;
    const util::XmlString specialization = xml::attribute(unit, "dev:utspec");
    if (!specialization.isEmpty()) {
        const xercesc::DOMElement* choices = unit->getOwnerDocument()->getElementById(specialization);
        // A unit without a specialization goes on with null type choices, but one that names a
        // missing specialization is dropped altogether.
        if (!choices) {
            const std::string needer = described(instance);
            orvoutil::Log::singleton()
                << orvoutil::Log::Error << "The actor type specialization named "
                << util::inQuotes(specialization.toStdString()) << ", which is needed for actor variant "
                << util::inQuotes(name.toStdString()) << (needer.empty() ? std::string() : " in " + needer)
                << ", could not be found in the device specification!" << '\n';
            return nullptr;
        }
        typeChoices = orvogen::sdf::ActorTypeSpecializationDescriptor::create(choices);
    }

    const auto descriptor = orvogen::sdf::ActorVariantDescriptor::create(
        nullptr, nullptr, name, type->getId(), readValues(child(unit, "dev:inConnectorExprs")),
        readValues(child(unit, "dev:stateVarExprs")), typeChoices);
    if (const xercesc::DOMElement* requirements = child(unit, "dev:unitRequirements"))
        descriptor->readResourceRequirements(name, requirements, instance);
    if (const xercesc::DOMElement* guiInfo = child(unit, "dev:guiinfo")) {
        descriptor->getGuiInfo() = orvogen::model::GuiInfo(guiInfo);
        // Being hidden is only logged; the descriptor is still returned and carries the flag in
        // its GUI information.
        if (!descriptor->getGuiInfo().m_visible)
            orvoutil::Log::singleton() << orvoutil::Log::Verbose << "Actor type "
                                       << util::inQuotes(typeId.toStdString()) << " is hidden" << '\n';
    }
    if (const xercesc::DOMElement* attributes = child(unit, "dev:attributes"))
        descriptor->setAttributes(orvogen::sdf::ActorVariantAttributes::create(attributes));
    return descriptor;
}

} // namespace orvogen::device::model
