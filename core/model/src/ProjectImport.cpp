/*
 * Takes subprograms over from the DOM tree of another project file. One step finds which devices
 * each subprogram uses, another which variables the chosen subprograms use, with type and default
 * value. The import then needs a mapping from the file's device names to those of this project. It
 * rewrites a copy of each chosen subprogram by that mapping, reads all copies and adds the results
 * under unique names. The source tree is only read, and the project changes only in the last step.
 */
#include "ProjectFileParts.h"
#include "orvogen/device/model/DeviceTypeRegistry.h"
#include "orvogen/model/Project.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/model/XmlReading.h"
#include "orvogen/sdf/Model.h"
#include "util/DOMUtil.h"
#include "util/DeprecatedTypeMap.h"

#include <memory>
#include <vector>
#include <xercesc/dom/DOMElement.hpp>

namespace orvogen::model {

namespace {

// The first two are compared with the XML id of a device type, the third with the device instance
// name that a unit carries.
const util::XmlString genericTypeId("Generic");
const util::XmlString functionBlocksTypeId("MyFuncBlocks");
const util::XmlString variableDeviceName("Variables");

// The child is demanded, not optional, so callers use the result without a null check.
const xercesc::DOMElement* required(const xercesc::DOMElement* parent, const char* name) {
    return util::DOMUtil::getUniqueChildElementByName(parent, name, true, false);
}

// The md:sdf elements of the chosen subprograms, in document order.
std::vector<const xercesc::DOMElement*> chosenSubprograms(const xercesc::DOMElement* model,
                                                          const zeb::core::List<util::XmlString>& chosen) {
    std::vector<const xercesc::DOMElement*> found;
    // A chosen name that no md:sdf carries is passed over silently, and two elements of the same
    // name are both taken.
    for (const xercesc::DOMElement* sdf : xml::childElements(required(model, "md:sdfs"), "md:sdf")) {
        if (chosen.contains(xml::attribute(sdf, "md:name")))
            found.push_back(sdf);
    }
    return found;
}

// Asks only the process-wide registry. The result is null for a type that is not registered there,
// so callers test it.
std::shared_ptr<orvogen::device::model::DeviceType> deviceType(const util::XmlString& xmlId) {
    return orvogen::device::model::DeviceTypeRegistry::singleton().getByXmlId(xmlId);
}

// A deep copy of the element in its document, released with the holder.
using DetachedElement = std::unique_ptr<xercesc::DOMElement, void (*)(xercesc::DOMElement*)>;

// The clone has no parent, which release() requires. Without the release its memory would stay
// with the document until that is destroyed.
DetachedElement detachedCopy(const xercesc::DOMElement* element) {
    return DetachedElement(static_cast<xercesc::DOMElement*>(element->cloneNode(true)),
                           [](xercesc::DOMElement* copy) { copy->release(); });
}

} // namespace

// Instances are read first, since units name only an instance and its type comes from that table.
// Example: with A of the generic type, B of a registered type and C of an unregistered one, a
// subprogram whose units name A, B, B, C gets the list B, while deviceTypes ends up with B and C.
// If either output pointer is null, neither map is touched.
void Project::getSDFsAndDevs(const xercesc::DOMElement* model, SubprogramDevices* subprogramDevices,
                             DeviceTypeIds* deviceTypes,
                             const std::shared_ptr<orvogen::gen::session::SerializationIdSession>&) {
    if (!subprogramDevices || !deviceTypes)
        return;
    subprogramDevices->clear();
    deviceTypes->clear();
    util::XmlString genericDevice;
    util::XmlString functionBlocksDevice;
    for (const xercesc::DOMElement* instance :
         xml::childElements(required(model, "md:device"), "md:instance")) {
        const util::XmlString typeId = xml::attribute(instance, "md:deviceType");
        const util::XmlString name = xml::attribute(instance, "md:instanceName");
        if (const auto type = deviceType(typeId)) {
            if (type->getXmlId() == genericTypeId)
                genericDevice = name;
            else if (type->getXmlId() == functionBlocksTypeId)
                functionBlocksDevice = name;
        }
        deviceTypes->insert(name, typeId);
    }
    for (const xercesc::DOMElement* sdf : xml::childElements(required(model, "md:sdfs"), "md:sdf")) {
        zeb::core::List<util::XmlString> devices;
        for (const xercesc::DOMElement* unit : xml::childElements(required(sdf, "md:units"), "md:unit")) {
            const util::XmlString name = xml::attribute(unit, "md:deviceInstanceName");
            if (devices.contains(name))
                continue;
            const auto type = deviceType(deviceTypes->value(name));
            if (type && type->getXmlId() != genericTypeId)
                devices.append(name);
        }
        subprogramDevices->insert(xml::attribute(sdf, "md:name"), devices);
    }
    // Removed only now, because the loop above looks up the type of a unit's device in this map.
    deviceTypes->remove(genericDevice);
    deviceTypes->remove(functionBlocksDevice);
}

// A variable counts as used when a unit of a chosen subprogram sits on the variable device and
// bears its name. Types and defaults are gathered beforehand from md:variables, because the unit
// holds only the name.
Project::UsedVariables Project::getUsedVars(const xercesc::DOMElement* model,
                                            const zeb::core::List<util::XmlString>& subprograms) {
    zeb::core::Map<util::XmlString, util::XmlString> typeNames;
    zeb::core::Map<util::XmlString, util::XmlString> defaults;
    for (const xercesc::DOMElement* variable :
         xml::childElements(required(model, "md:variables"), "md:variable")) {
        const util::XmlString name = xml::attribute(variable, "var:varname");
        typeNames.insert(name, xml::attribute(variable, "var:type"));
        if (const xercesc::DOMElement* initial =
                util::DOMUtil::getUniqueChildElementByName(variable, "var:default", false, false))
            defaults.insert(name, xml::attribute(initial, "var:val"));
    }
    UsedVariables used;
    for (const xercesc::DOMElement* sdf : chosenSubprograms(model, subprograms)) {
        for (const xercesc::DOMElement* unit : xml::childElements(required(sdf, "md:units"), "md:unit")) {
            const util::XmlString name = xml::attribute(unit, "md:name");
            if (xml::attribute(unit, "md:deviceInstanceName") != variableDeviceName || name.isEmpty())
                continue;
            // Old type names are replaced before the registry is asked, as Project::read does for
            // global variables.
            const util::XmlString typeName =
                util::DeprecatedTypeMap::replaceDeprecatedType(typeNames.value(name));
            zeb::core::variant::Variant value;
            // The value stays an empty Variant when the variable has no default or its type is not
            // registered.
            if (defaults.contains(name)) {
                if (const auto type = TypeRegistry::singleton().getType(typeName))
                    value = type->createInstance(defaults.value(name));
            }
            used.insert(name, {typeName, value});
        }
    }
    return used;
}

void Project::importSDFsIntoProject(
    const xercesc::DOMElement* model, const zeb::core::List<util::XmlString>& subprograms,
    const DeviceMapping& devices,
    const std::shared_ptr<orvogen::gen::session::SerializationIdSession>& session) {
    // Every chosen subprogram is read before the first joins the project, from
    // a copy whose units name this project's devices.
    std::vector<std::shared_ptr<orvogen::sdf::Model>> read;
    try {
        for (const xercesc::DOMElement* sdf : chosenSubprograms(model, subprograms)) {
            const DetachedElement copy = detachedCopy(sdf);
            for (const xercesc::DOMElement* unit :
                 xml::childElements(required(copy.get(), "md:units"), "md:unit")) {
                const util::XmlString name = xml::attribute(unit, "md:deviceInstanceName");
                // A unit whose device is not in the mapping keeps the name it has in the file.
                // Casting const away is legitimate, as the element belongs to the copy made above.
                if (devices.contains(name))
                    const_cast<xercesc::DOMElement*>(unit)->setAttribute(
                        util::XmlString("md:deviceInstanceName"), devices.value(name));
            }
            read.push_back(file::readDataflowProgram(*this, copy.get(), session));
        }
    } catch (...) {
        // The one that failed has abandoned itself.
        for (const auto& program : read)
            program->abandon();
        // No program has been added at this point, so the project holds none of the chosen
        // subprograms after a failure.
        throw;
    }
    for (const auto& program : read) {
        // Naming and adding alternate, so each new name is chosen against a project that already
        // holds the programs imported before it.
        program->setName(generateUniqueSDFName(program->getName()));
        addSDFModel(program);
    }
}

} // namespace orvogen::model
