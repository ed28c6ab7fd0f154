/*
 * Builds a project from the DOM tree of its file. Settings and global variables come first, then
 * device types and instances, then subprograms and finally charts, so that each part finds what it
 * may refer to. Two kinds of trouble are told apart: an unknown data type or a malformed chart
 * throws and ends the load, while an unusable device type, instance or default value is logged and
 * the rest goes on. Embedded device types wait in a local holder and reach the process-wide
 * registry only after everything else has been read.
 */
#include "ProjectFileParts.h"
#include "orvogen/Exceptions.h"
#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/device/model/DeviceTypeRegistry.h"
#include "orvogen/device/model/DeviceTypeUnitReader.h"
#include "orvogen/device/model/VariableDevice.h"
#include "orvogen/gen/build/CodegenSettings.h"
#include "orvogen/gen/build/ToolChainRegistry.h"
#include "orvogen/model/Project.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/model/VariableTypeReader.h"
#include "orvogen/model/XmlReading.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sfc/Model.h"
#include "orvoutil/Log.h"
#include "util/DOMUtil.h"
#include "util/DeprecatedTypeMap.h"
#include "util/InQuotes.h"

#include <map>
#include <vector>

namespace orvogen::model {

using orvogen::device::model::DeviceInstance;
using orvogen::device::model::DeviceType;
using orvogen::device::model::DeviceTypeRegistry;
using zeb::core::variant::Variant;

namespace {

// With required false, the result is null for an absent child, and callers skip that part of the
// file.
const xercesc::DOMElement* child(const xercesc::DOMElement* parent, const char* name, bool required) {
    return util::DOMUtil::getUniqueChildElementByName(parent, name, required, false);
}

// Sets the error level on the shared log and returns it, so the caller streams its message
// straight on.
orvoutil::Log& errorLog() {
    return orvoutil::Log::singleton() << orvoutil::Log::Error;
}

// A type of the type table, or a load error naming the element that wants it.
std::shared_ptr<Type> requiredType(const util::XmlString& name, const char* element,
                                   const util::XmlString& variable) {
    if (auto type = TypeRegistry::singleton().getType(name))
        return type;
    throw ProjectParserException(0, "Unknown type " + util::inQuotes(name.toStdString()) + " of " + element +
                                        " " + util::inQuotes(variable.toStdString()) + ".");
}

// The device types embedded in the file. They join the process-wide registry
// only once the whole file has been read, so that a file that fails leaves
// the registry as it was; until then the instances of the file find them here.
class EmbeddedDeviceTypes {
public:
    // A type that cannot be loaded is dropped here without ending the load. Its instances then
    // fail to resolve in Project::read, where each is logged and skipped unless the registry
    // already knows the id.
    void load(const xercesc::DOMElement* element) {
        DeviceTypeRegistry& registry = DeviceTypeRegistry::singleton();
        std::shared_ptr<DeviceType> type;
        try {
            type = registry.loadDeviceType(const_cast<xercesc::DOMElement*>(element), {});
        } catch (const util::Exception&) {
            errorLog() << "Error loading embedded device type." << '\n';
            return;
        }
        // Only types from module detection are embedded; marked as such, they
        // are embedded again when the project is saved.
        type->setPlugAndPlay(true);
        type->resolveSubdeviceReferences(registry);
        // A registered id keeps its type, as the registry would refuse this one.
        if (!registry.getByXmlId(type->getXmlId()))
            m_types.emplace(type->getXmlId(), type);
    }

    // The registry is asked first, so a registered type wins over an embedded one. Null means that
    // neither place has the id.
    std::shared_ptr<DeviceType> find(const util::XmlString& xmlId) const {
        if (auto registered = DeviceTypeRegistry::singleton().getByXmlId(xmlId))
            return registered;
        const auto entry = m_types.find(xmlId);
        return entry != m_types.end() ? entry->second : nullptr;
    }

    void registerAll() const {
        DeviceTypeRegistry& registry = DeviceTypeRegistry::singleton();
        for (const auto& [xmlId, type] : m_types) {
            // Observers are told only of types the registry accepted; one it refuses passes
            // without a notification.
            if (registry.addDeviceType(type->getId(), xmlId, type))
                registry.notify(orvogen::observer::DataRole::RegistryEntryAdded, &registry, Variant(xmlId));
        }
    }

private:
    // Keyed by XML id. Of two embedded types with the same id the first stays, since emplace does
    // not overwrite.
    std::map<util::XmlString, std::shared_ptr<DeviceType>> m_types;
};

// The default values written for a variable, for a message.
std::string defaultValuesOf(const xercesc::DOMElement* item) {
    // Each value is put in quotes and set off from the one before by a comma, so a variable with
    // several var:default elements shows them all in one message.
    std::string values;
    for (const xercesc::DOMElement* initial : xml::childElements(item, "var:default"))
        values +=
            (values.empty() ? "" : ", ") + util::inQuotes(xml::attribute(initial, "var:val").toStdString());
    return values;
}

// A variable whose default value cannot be read is left out with a warning,
// as an instance of an unknown type is: the rest of the file loads.
void loadDeviceInstanceDynamicVariables(DeviceInstance& instance, const xercesc::DOMElement* container,
                                        DeviceInstance::VarT kind, const char* tag) {
    for (const xercesc::DOMElement* item : xml::childElements(container, tag)) {
        const util::XmlString name = xml::attribute(item, "var:varname");
        // An unknown type throws and so ends the whole load, unlike an unreadable default, which
        // costs only this variable.
        const std::shared_ptr<Type> type = requiredType(xml::attribute(item, "var:type"), tag, name);
        const auto variableType = VariableType::create(type, name.toStdString());
        if (!loadDefaultValues(&TypeRegistry::singleton(), variableType, item)) {
            orvoutil::Log::singleton()
                << orvoutil::Log::Warning << "Invalid default value " << defaultValuesOf(item) << " of "
                << tag << " " << util::inQuotes(name.toStdString()) << " of device instance "
                << util::inQuotes(instance.instanceName().toStdString()) << ": the "
                << (kind == DeviceInstance::Input ? "input" : "output") << " is left out." << '\n';
            continue;
        }
        loadVariableAttributes(variableType, item);
        instance.reinsertDynamicVariable(Variable::create(variableType, type, VariableType::ReadWrite), kind);
    }
}

// Restores configuration values from their text. The type comes from the instance's own variable,
// as the element holds just a name and a value.
void loadConfigValues(DeviceInstance& instance, const xercesc::DOMElement* container) {
    for (const xercesc::DOMElement* item : xml::childElements(container, "md:varExpr")) {
        const std::string name = xml::attribute(item, "md:varname").toStdString();
        const util::XmlString text = xml::attribute(item, "md:value");
        // Starts as plain text and is replaced below only if the instance knows the variable and
        // its type. For a name it does not know, a value of 5 is therefore written as the string
        // 5, not as a number.
        Variant value(text.toStdString());
        if (const auto variable = instance.getConfigVar(name)) {
            if (const auto variableType = variable->getVarType(); variableType && variableType->getType())
                value = variableType->getType()->createInstance(text);
        }
        instance.writeConfigVariable(name.c_str(), value);
    }
}

} // namespace

// The order of the steps matters: instances need their types, and subprograms and charts are read
// against a project that already has its variables and devices. An exception leaves the project
// partly filled, with whatever was added before it.
void Project::read(const xercesc::DOMElement* model,
                   const std::shared_ptr<orvogen::gen::session::SerializationIdSession>& session,
                   const util::XTime& timeSlice) {
    // A file without md:settings leaves m_settings as it was. It is dereferenced right below, so
    // it must hold an object before this call.
    if (const xercesc::DOMElement* settings = child(model, "md:settings", false))
        m_settings = ProjectSettings::create(settings);
    const std::string& mode =
        m_settings->getChildren(ProjectSettings::GENERIC).getValue(EXECUTIONMODE, EXECUTIONMODE_SIMULATION);
    // Interpretation gives 1 and code generation 2. Any other text gives 0, and a missing entry is
    // read as simulation.
    m_executionMode = mode == EXECUTIONMODE_INTERPRETATION ? 1 : mode == EXECUTIONMODE_CODEGENERATION ? 2 : 0;
    m_settings->getChildren(ProjectSettings::CODEGEN);

    if (const xercesc::DOMElement* variables = child(model, "md:variables", false)) {
        // A later variable of a name replaces an earlier one.
        std::map<std::string, std::shared_ptr<GlobalVariable>> byName;
        for (const xercesc::DOMElement* element : xml::childElements(variables, "md:variable")) {
            const util::XmlString name = xml::attribute(element, "var:varname");
            // The deprecated name is replaced before the lookup, as the type table would otherwise
            // have to know the old names too.
            const auto type = requiredType(
                util::DeprecatedTypeMap::replaceDeprecatedType(xml::attribute(element, "var:type")),
                "md:variable", name);
            auto variable = GlobalVariable::create(type, VariableType::ReadWrite, name.toStdString(), this);
            if (const xercesc::DOMElement* initial = child(element, "var:default", false)) {
                const util::XmlString text = xml::attribute(initial, "var:val");
                variable->write(type->createInstance(text));
                // An empty result from a text that is not empty means that the type could not read
                // it. The variable is still added, only without a value. An empty text yields no
                // warning.
                if (variable->read().isEmpty() && !text.isEmpty())
                    orvoutil::Log::singleton()
                        << orvoutil::Log::Warning << "Global variable " << util::inQuotes(name.toStdString())
                        << ": its default " << util::inQuotes(text.toStdString()) << " is no "
                        << util::inQuotes(type->getXmlId(false).toStdString())
                        << " value, so the variable has none." << '\n';
            }
            byName[name.toStdString()] = variable;
        }
        // The map hands the variables over sorted by the bytes of their names, not in file order:
        // Zone comes before alpha, because capitals sort first in ASCII.
        for (const auto& [name, variable] : byName)
            addGlobalVariable(variable);
    }

    EmbeddedDeviceTypes embedded;
    // One pass in document order, so an embedded md:type must stand before the instances that use
    // it, unless its id is already registered.
    for (const xercesc::DOMElement* element : xml::childElements(child(model, "md:device", true))) {
        const std::string name = xml::nameOf(element);
        if (name == "md:type") {
            embedded.load(element);
        } else if (name == "md:instance") {
            const util::XmlString typeId = xml::attribute(element, "md:deviceType");
            const util::XmlString instanceName = xml::attribute(element, "md:instanceName");
            const std::shared_ptr<DeviceType> type = embedded.find(typeId);
            // Happens for a type that is neither registered nor embedded, and for an embedded one
            // that failed to load. The instance is left out and reading goes on.
            if (!type) {
                errorLog() << "Unable to resolve device instance "
                           << util::inQuotes(instanceName.toStdString()) << " of type "
                           << util::inQuotes(typeId.toStdString()) << "!" << '\n';
                continue;
            }
            loadDeviceInstance(element, type);
        }
    }
    // This device is created here and not read from an md:instance. It joins after the global
    // variables and before the subprograms are read.
    m_variableDevice = orvogen::device::model::VariableDevice::create(this);
    addDeviceInstance(m_variableDevice);

    // Subprograms precede charts, and both get the same session, so identifiers registered while
    // reading the first can be looked up while reading the second.
    for (const xercesc::DOMElement* element : xml::childElements(child(model, "md:sdfs", true), "md:sdf"))
        addSDFModel(file::readDataflowProgram(*this, element, session));
    for (const xercesc::DOMElement* element : xml::childElements(child(model, "md:sfcs", true), "md:sfc")) {
        const auto chart = orvogen::sfc::Model::create(this, element, session, timeSlice);
        // An empty text means that the structure is sound. The check comes before addSFCModel, so
        // a malformed chart never joins the project.
        if (const std::string fault = chart->structureFault(); !fault.empty())
            throw ProjectParserException(0, "The main program is malformed: " + fault + ".");
        addSFCModel(chart);
    }

    // Comes after the last step that reads elements of the file, so an exception from any of those
    // has already left this function.
    embedded.registerAll();
    // The data types of the project name their C types through this tool chain.
    orvogen::gen::build::ToolChainRegistry::setCurrent(
        util::XmlString(m_settings->getChildren(ProjectSettings::CODEGEN)
                            .getValue(orvogen::gen::build::CodegenSettings::TOOLCHAIN, "")));
}

// Creates the instance from its type, then fills in what the file stores on top: dynamic inputs
// and outputs, configuration values and dynamic units. Each of these elements may be absent, which
// leaves the instance as the type made it.
void Project::loadDeviceInstance(const xercesc::DOMElement* element,
                                 const std::shared_ptr<DeviceType>& type) {
    const std::shared_ptr<DeviceInstance> instance =
        type->createDeviceInstance(this, xml::attribute(element, "md:instanceName"));
    if (const xercesc::DOMElement* inputs = child(element, "md:dynamicInputs", false))
        loadDeviceInstanceDynamicVariables(*instance, inputs, DeviceInstance::Input, "md:input");
    if (const xercesc::DOMElement* outputs = child(element, "md:dynamicOutputs", false))
        loadDeviceInstanceDynamicVariables(*instance, outputs, DeviceInstance::Output, "md:output");
    if (const xercesc::DOMElement* values = child(element, "md:configVarExprs", false))
        loadConfigValues(*instance, values);
    if (const xercesc::DOMElement* units = child(element, "md:dynamicUnits", false)) {
        for (const xercesc::DOMElement* unit : xml::childElements(units, "md:unit")) {
            // A unit for which the reader returns null is passed over without a message.
            if (const auto descriptor = orvogen::device::model::readDeviceTypeUnit(unit, instance.get()))
                instance->addDynamicActorVariant(descriptor, nullptr);
        }
    }
    // Added last, so the project receives the instance complete, and one whose variables throw is
    // not added.
    addDeviceInstance(instance);
}

} // namespace orvogen::model
