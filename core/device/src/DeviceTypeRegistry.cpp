/*
 * Loads device types from a directory tree of XML files and keeps them findable by unique id and
 * by XML id. Loading runs in phases: all files are read and registered, then references between
 * types are resolved, then resources are checked for duplicates, and last the observers hear of
 * the new types. A type whose references stay open is removed again before anything is announced.
 * One mutex guards the type table and the list of new ids; it is held only for short accesses, so
 * that the phases can call the public lookups in between.
 */
#include "orvogen/device/model/DeviceTypeRegistry.h"

#include "orvogen/Exceptions.h"
#include "orvogen/device/model/DeviceTypeUnitReader.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/model/VariableTypeReader.h"
#include "orvogen/model/XmlReading.h"
#include "orvogen/sdf/ActorVariantDescriptor.h"
#include "orvoutil/Log.h"
#include "util/DOMUtil.h"
#include "util/Exception.h"
#include "util/InQuotes.h"

#include <algorithm>
#include <array>
#include <system_error>

namespace orvogen::device::model {

namespace xml = orvogen::model::xml;
using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

// Filled by init() and emptied by done(), so plugin sections are read with an empty set between
// done() and the next init().
std::set<util::XmlString> DeviceTypeRegistry::s_pluginTypes;

namespace {

// The section of that name among the root's children, the last one when given
// twice; null when absent.
xercesc::DOMElement* section(const xercesc::DOMElement* parent, const char* name) {
    return util::DOMUtil::getUniqueChildElementByName(parent, name, false, false);
}

// The children of that name, in document order.
std::vector<xercesc::DOMElement*> children(const xercesc::DOMElement* parent, const char* name) {
    std::vector<xercesc::DOMElement*> found;
    for (const xercesc::DOMElement* child : xml::childElements(parent)) {
        if (xml::nameOf(child) == name)
            found.push_back(const_cast<xercesc::DOMElement*>(child));
    }
    return found;
}

// Absent or empty leaves the flag as it is; otherwise exactly "true" sets it.
void readFlag(const xercesc::DOMElement* root, const char* name, void (DeviceType::*set)(bool),
              DeviceType& type) {
    const util::XmlString text = xml::attribute(root, name);
    if (!text.isEmpty())
        (type.*set)(text == "true");
}

// An empty attribute counts as absent and is never parsed as a number.
int intAttribute(const xercesc::DOMElement* element, const char* name, int absent) {
    return xml::attribute(element, name).isEmpty() ? absent : util::DOMUtil::getIntAttribute(element, name);
}

// Ties a section element and the entry element inside it to the DeviceType method that stores such
// an entry.
struct VariableSection {
    const char* section;
    const char* entry;
    std::shared_ptr<orvogen::model::VariableType> (DeviceType::*add)(
        const std::string&, const std::shared_ptr<orvogen::model::Type>&);
};

// Indexed by VarT in loadVariableTypes, so the rows must stay in the order of its values.
constexpr std::array<VariableSection, 4> variableSections{{
    {"dev:inputs", "dev:input", &DeviceType::addInput},
    {"dev:outputs", "dev:output", &DeviceType::addOutput},
    {"dev:state", "dev:statevar", &DeviceType::addStateVar},
    {"dev:config", "dev:configvar", &DeviceType::addConfigVar},
}};

orvoutil::Log& log(orvoutil::Log::LogMessageVerbosityDescriptor verbosity) {
    return orvoutil::Log::singleton() << verbosity;
}

} // namespace

// Built on the first call, and the language makes that initialisation thread-safe. The constructor
// runs init(), so the registry is ready for loading at once.
DeviceTypeRegistry& DeviceTypeRegistry::singleton() {
    static DeviceTypeRegistry registry;
    return registry;
}

DeviceTypeRegistry::DeviceTypeRegistry() {
    init();
}

DeviceTypeRegistry::~DeviceTypeRegistry() = default;

// Also serves to start over after done(): it drops the registered types and restores the plugin
// type names. The lookup and reader callbacks are left as they are.
void DeviceTypeRegistry::init() {
    std::lock_guard lock(m_mutex);
    m_types = {};
    s_pluginTypes = {util::XmlString("simulation"), util::XmlString("dialog"), util::XmlString("toolbar")};
}

void DeviceTypeRegistry::done() {
    std::lock_guard lock(m_mutex);
    m_types = {};
    s_pluginTypes.clear();
}

// Has to be set before loading. Without it loadCodegenInfo treats every platform as unknown and
// logs an error for each.
void DeviceTypeRegistry::setPlatformLookup(PlatformLookup lookup) {
    m_platformLookup = std::move(lookup);
}

// Optional; without a reader this step is skipped. The reader runs for successfully registered
// types only, while their document still exists.
void DeviceTypeRegistry::setDescriptionReader(DescriptionReader reader) {
    m_descriptionReader = std::move(reader);
}

void DeviceTypeRegistry::loadDeviceTypes(const std::filesystem::path& directory) {
    // All files are read before any reference is resolved, so a type may refer to one from a file
    // that comes later.
    loadDeviceTypesRec(directory);
    // Every failing pass removes a type, so the passes come to an end.
    while (!resolveDeviceReferences()) {
    }
    // A duplicate resource is only reported. The types concerned stay registered and are announced
    // like the others.
    if (!checkDoubleResources())
        log(orvoutil::Log::Error) << "Erroneous device type definition in " << util::inQuotes(directory.string())
                                  << " (see previous error messages)!" << '\n';
    std::set<util::XmlString> added;
    {
        std::lock_guard lock(m_mutex);
        // Swapping empties the member, so the next call announces only its own types. The
        // notifications run on the local copy after the lock is released, which lets an observer
        // call back into the registry.
        added.swap(m_newTypeIds);
    }
    for (const util::XmlString& id : added)
        notify(DataRole::RegistryEntryAdded, this, Variant(id));
}

void DeviceTypeRegistry::loadDeviceTypesRec(const std::filesystem::path& directory) {
    std::error_code error;
    // With the error code a missing or unreadable path simply ends this branch instead of
    // throwing.
    if (!std::filesystem::is_directory(directory, error))
        return;
    // Sorted, so that which of two files of one id wins does not depend on the
    // file system's listing order.
    std::vector<std::filesystem::directory_entry> entries;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error))
        entries.push_back(entry);
    std::sort(entries.begin(), entries.end());
    for (const auto& entry : entries) {
        // The try block sits inside the loop, so a file with an invalid definition costs only
        // itself and the remaining entries still load.
        try {
            if (entry.is_directory()) {
                // Directories whose name starts with a dot are skipped together with everything
                // below them.
                if (entry.path().filename().string().front() != '.')
                    loadDeviceTypesRec(entry.path());
            } else if (entry.is_regular_file() && entry.path().extension() == ".xml") {
                loadDeviceType(entry.path());
            }
        } catch (const std::exception& exception) {
            log(orvoutil::Log::Error) << "Error loading device type from " << util::inQuotes(directory.string())
                                      << ": " << exception.what() << '\n';
        }
    }
}

// Reads and registers one file. A document that cannot be loaded is logged here, while errors in
// its content leave as exceptions and are logged by loadDeviceTypesRec.
void DeviceTypeRegistry::loadDeviceType(const std::filesystem::path& file) {
    xercesc::DOMDocument* document = nullptr;
    try {
        document = m_serializer.load(file, true);
    } catch (const util::Exception& exception) {
        log(orvoutil::Log::Error) << exception.what() << '\n';
        return;
    }
    // A DOM document is freed through release(). The guard does so on every way out, including an
    // exception thrown while the type is being built.
    const std::unique_ptr<xercesc::DOMDocument, void (*)(xercesc::DOMDocument*)> owned(
        document, [](xercesc::DOMDocument* held) { held->release(); });
    xercesc::DOMElement* root = document->getDocumentElement();
    const util::XmlString id = xml::attribute(root, "dev:id");
    const std::shared_ptr<DeviceType> type = loadDeviceType(root, file);
    // The first type registered under an id wins. If a.xml and b.xml in one directory share an id,
    // b.xml is read second and dropped with a warning.
    if (addDeviceType(type->getId(), id, type)) {
        if (m_descriptionReader)
            m_descriptionReader(*type, *document);
        // Taken only now, because addDeviceType locks the same mutex itself and the description
        // reader should run without it.
        std::lock_guard lock(m_mutex);
        m_newTypeIds.insert(id);
    } else {
        log(orvoutil::Log::Warning) << "Could not register device " << util::inQuotes(id.toStdString())
                                    << " : duplicate ID." << '\n';
    }
}

// Builds a type without registering it, so an exception from one of the section loaders leaves the
// registry unchanged. Absent sections are skipped.
std::shared_ptr<DeviceType> DeviceTypeRegistry::loadDeviceType(xercesc::DOMElement* root,
                                                               const std::filesystem::path& file) {
    // Only a call with an empty path counts as embedded, and then auto-connect and plugins are not
    // read. Sub-devices nested in a file are passed that file's path by loadSubdevices, so they do
    // not count as embedded.
    const bool embedded = file.empty();
    const std::shared_ptr<DeviceType> type =
        DeviceType::create(xml::attribute(root, "dev:id"), file.parent_path(), file.filename());
    readFlag(root, "dev:toplevel", &DeviceType::setTopLevel, *type);
    if (!embedded)
        readFlag(root, "dev:autoconnect", &DeviceType::setAutoConnect, *type);
    readFlag(root, "dev:hidden", &DeviceType::setHidden, *type);
    for (VarT kind : {Input, Output, StateVar, ConfigVar})
        loadVariableTypes(root, type, kind);
    if (xercesc::DOMElement* subdevices = section(root, "dev:subdevices"))
        loadSubdevices(subdevices, type, file);
    if (xercesc::DOMElement* provides = section(root, "dev:provides"))
        loadProvides(provides, type);
    if (xercesc::DOMElement* units = section(root, "dev:units"))
        loadUnits(units, type);
    // Set even without a plugin section, in which case a null element is passed on.
    type->setPluginInfo(util::PluginInfo::create(file.parent_path(),
                                                 embedded ? nullptr : section(root, "dev:plugins"),
                                                 util::XmlString("dev"), s_pluginTypes));
    if (const xercesc::DOMElement* guiInfo = section(root, "dev:guiinfo"))
        type->getGuiInfo() = orvogen::model::GuiInfo(guiInfo);
    if (xercesc::DOMElement* codegen = section(root, "dev:codegen"))
        loadCodegenInfo(codegen, type);
    return type;
}

// Any bad declaration throws and so rejects the whole device type, not just the one variable. The
// causes are an unknown data type, a name already in use and a default value that cannot be read.
void DeviceTypeRegistry::loadVariableTypes(xercesc::DOMElement* root, const std::shared_ptr<DeviceType>& type,
                                           VarT kind) {
    const VariableSection& names = variableSections[kind];
    const xercesc::DOMElement* declarations = section(root, names.section);
    if (!declarations)
        return;
    orvogen::model::TypeRegistry& types = orvogen::model::TypeRegistry::singleton();
    for (const xercesc::DOMElement* declaration : children(declarations, names.entry)) {
        const util::XmlString typeName = xml::attribute(declaration, "var:type");
        const std::shared_ptr<orvogen::model::Type> dataType = types.getType(typeName);
        if (!dataType)
            throw orvogen::TypeNotMapped(util::UniqueId<orvogen::model::Type>::nullId, typeName);
        const std::string name = xml::attribute(declaration, "var:varname").toStdString();
        const std::shared_ptr<orvogen::model::VariableType> variableType =
            ((*type).*names.add)(name, dataType);
        // Null means that the name is taken, possibly in another section: an output may not repeat
        // the name of an input.
        if (!variableType)
            throw util::Exception("Could not add variable " + name +
                                  ". Device variable names must be unique!");
        if (!orvogen::model::loadDefaultValues(&types, variableType, declaration))
            throw util::Exception("Error retrieving default value for device variable type!");
        orvogen::model::loadVariableAttributes(variableType, declaration);
    }
}

// A nested device is built on the spot and uses its id as its instance name too. A reference
// brings its own instance name and stays open until resolveDeviceReferences runs. Nested types are
// reachable only through their parent, as they are not added to the registry.
void DeviceTypeRegistry::loadSubdevices(xercesc::DOMElement* section, const std::shared_ptr<DeviceType>& type,
                                        const std::filesystem::path& file) {
    for (const xercesc::DOMElement* child : xml::childElements(section)) {
        const std::string name = xml::nameOf(child);
        const util::XmlString id = xml::attribute(child, "dev:id");
        if (name == "dev:device")
            type->addSubdevice(id, loadDeviceType(const_cast<xercesc::DOMElement*>(child), file), id);
        else if (name == "dev:deviceref")
            type->addSubdevice(id, nullptr, xml::attribute(child, "dev:instanceName"));
    }
}

// A resource without an address gets 0 and one without a quantity counts as a single piece.
void DeviceTypeRegistry::loadProvides(xercesc::DOMElement* section, const std::shared_ptr<DeviceType>& type) {
    for (const xercesc::DOMElement* resource : children(section, "dev:resource"))
        type->addResource(xml::attribute(resource, "dev:class"), xml::attribute(resource, "dev:name"),
                          intAttribute(resource, "dev:address", 0),
                          intAttribute(resource, "dev:quantity", 1));
}

void DeviceTypeRegistry::loadUnits(xercesc::DOMElement* section, const std::shared_ptr<DeviceType>& type) {
    for (const xercesc::DOMElement* unit : children(section, "dev:unit")) {
        // A unit for which the reader returns null is left out without failing the device type.
        if (const auto descriptor = readDeviceTypeUnit(unit))
            type->addActorVariant(descriptor);
    }
}

void DeviceTypeRegistry::loadCodegenInfo(xercesc::DOMElement* section,
                                         const std::shared_ptr<DeviceType>& type) {
    // The parameter hides the section() helper inside this method, so the same lookup is written
    // out in full.
    const xercesc::DOMElement* platforms =
        util::DOMUtil::getUniqueChildElementByName(section, "dev:platforms", false, false);
    if (!platforms)
        return;
    for (const xercesc::DOMElement* reference : children(platforms, "dev:platform")) {
        const util::XmlString id = xml::attribute(reference, "dev:id");
        // A missing lookup function and an unknown id end the same way: the error is logged, the
        // platform is left out and the device type still loads.
        if (orvogen::gen::build::Platform* platform = m_platformLookup ? m_platformLookup(id) : nullptr) {
            type->addPlatform(platform);
            continue;
        }
        log(orvoutil::Log::Error) << "Could not add a reference to platform " << util::inQuotes(id.toStdString())
                                  << " to device " << util::inQuotes(type->getXmlId().toStdString())
                                  << "since it could not be found." << '\n';
    }
}

// One pass over all registered types; true means that none of them failed and no further pass is
// needed.
bool DeviceTypeRegistry::resolveDeviceReferences() {
    std::vector<std::shared_ptr<DeviceType>> failed;
    // Works on a copied list, because resolving calls getByXmlId, which takes the mutex itself.
    for (const std::shared_ptr<DeviceType>& type : typesByXmlId()) {
        if (!type->resolveSubdeviceReferences(*this))
            failed.push_back(type);
    }
    // Removal waits until every type has been tried, so the outcome does not depend on which
    // failing type comes first.
    for (const std::shared_ptr<DeviceType>& type : failed) {
        log(orvoutil::Log::Error) << "Removing device " << util::inQuotes(type->getXmlId().toStdString())
                                  << " due to unresolvable subdevices." << '\n';
        std::lock_guard lock(m_mutex);
        m_types.remove(type->getId(), type->getXmlId());
        // Keeps a removed type from being announced to the observers as added.
        m_newTypeIds.erase(type->getXmlId());
    }
    return failed.empty();
}

// Each type is checked with a fresh map, so two unrelated types may provide the same resource. The
// check ends at the first type with a duplicate.
bool DeviceTypeRegistry::checkDoubleResources() const {
    const TypeList types = typesByXmlId();
    return std::all_of(types.begin(), types.end(), [this](const std::shared_ptr<DeviceType>& type) {
        std::map<std::string, std::shared_ptr<DeviceResource>> collected;
        return checkDoubleResourcesRec(*type, collected);
    });
}

// Fills collected with the resources of the type and everything below it, for the caller one level
// up. Only a clash between sibling sub-devices is an error.
bool DeviceTypeRegistry::checkDoubleResourcesRec(
    const DeviceType& type, std::map<std::string, std::shared_ptr<DeviceResource>>& collected) const {
    std::map<std::string, std::shared_ptr<DeviceResource>> ofSubdevices;
    for (const auto& [instanceName, entry] : type.getSubdevices()) {
        if (!entry.first) {
            log(orvoutil::Log::Warning) << "Skipping resource check for invalid subdevice reference "
                                        << util::inQuotes(entry.second.toStdString()) << " in device type "
                                        << util::inQuotes(type.getXmlId().toStdString()) << "!" << '\n';
            continue;
        }
        // A separate map for each sub-device keeps its resources apart until they are compared
        // with those of its siblings.
        std::map<std::string, std::shared_ptr<DeviceResource>> ofSubdevice;
        if (!checkDoubleResourcesRec(*entry.first, ofSubdevice))
            return false;
        for (const auto& [key, resource] : ofSubdevice) {
            // Emplace reports a key that an earlier sibling has already brought in. Two
            // sub-devices of one type that provides a resource therefore clash, since both deliver
            // the same key.
            if (!ofSubdevices.emplace(key, resource).second) {
                log(orvoutil::Log::Error)
                    << "Resource name " << util::inQuotes(resource->getName().toStdString()) << " of class "
                    << util::inQuotes(resource->getClass().toStdString()) << " defined more than once!" << '\n';
                return false;
            }
            collected.emplace(key, resource);
        }
    }
    // The type's own resources are added without a duplicate check. If a sub-device already
    // supplied the key, emplace keeps that entry and the result is still true.
    for (const std::shared_ptr<DeviceResource>& resource : type.getProvidedResources())
        collected.emplace(resource->getKey(), resource);
    return true;
}

// False means that the type was not added, which loadDeviceType reports as a duplicate id.
// Observers are not notified from here; that is left to loadDeviceTypes.
bool DeviceTypeRegistry::addDeviceType(const util::UniqueId<DeviceType>& id, const util::XmlString& xmlId,
                                       const std::shared_ptr<DeviceType>& type) {
    std::lock_guard lock(m_mutex);
    return m_types.add(id, xmlId, type);
}

// Takes both ids because the table can be searched by either of them.
void DeviceTypeRegistry::removeDeviceType(const util::UniqueId<DeviceType>& id,
                                          const util::XmlString& xmlId) {
    std::lock_guard lock(m_mutex);
    m_types.remove(id, xmlId);
}

bool DeviceTypeRegistry::renameDeviceType(const std::shared_ptr<DeviceType>& type,
                                          const util::XmlString& xmlId) {
    std::lock_guard lock(m_mutex);
    return m_types.rename(*type, xmlId);
}

std::shared_ptr<DeviceType> DeviceTypeRegistry::getById(const util::UniqueId<DeviceType>& id) const {
    std::lock_guard lock(m_mutex);
    return m_types.get(id);
}

// Locks the mutex, so it must not be called while holding it. Resolving references comes through
// here for each open entry.
std::shared_ptr<DeviceType> DeviceTypeRegistry::getByXmlId(const util::XmlString& xmlId) const {
    std::lock_guard lock(m_mutex);
    return m_types.get(xmlId);
}

DeviceTypeRegistry::TypeList DeviceTypeRegistry::typesById() const {
    std::lock_guard lock(m_mutex);
    TypeList types;
    for (auto entry = m_types.getByIdBegin(); entry != m_types.getByIdEnd(); ++entry)
        types.push_back(entry->second);
    return types;
}

// Copies the list under the lock, so callers can iterate, look up or remove types without holding
// it. The shared pointers keep a listed type alive even after it is removed.
DeviceTypeRegistry::TypeList DeviceTypeRegistry::typesByXmlId() const {
    std::lock_guard lock(m_mutex);
    TypeList types;
    for (auto entry = m_types.getByXmlIdBegin(); entry != m_types.getByXmlIdEnd(); ++entry)
        types.push_back(entry->second);
    return types;
}

} // namespace orvogen::device::model
