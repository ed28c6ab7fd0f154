/*
 * Finds unit descriptions on disk, turns them into actor types and registers these. A directory
 * walk leads to each unit's unit.xml; every unit type in it is read in the order templates,
 * declarations, then extras such as plug-ins and code, because declarations may name the
 * templates. A unit that cannot be read is logged and left out while loading goes on elsewhere.
 * The singleton's set of plug-in kinds is filled at construction, used for each unit loaded and
 * emptied by done.
 */
#include "orvogen/sdf/ActorTypeRegistry.h"

#include "orvogen/model/XmlReading.h"
#include "UnitElements.h"
#include "orvogen/CodeTemplate.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/model/TypeTemplate.h"
#include "orvogen/model/VariableTypeReader.h"
#include "orvogen/sdf/BasicActorType.h"
#include "orvoutil/Log.h"
#include "util/Exception.h"
#include "util/InQuotes.h"
#include "util/PluginInfo.h"

#include <algorithm>
#include <xercesc/dom/DOMDocument.hpp>

namespace orvogen::sdf {

namespace xml = orvogen::model::xml;
using orvogen::model::Type;
using orvogen::model::TypeRegistry;
using orvogen::model::TypeTemplate;
using orvogen::model::VariableType;
using orvoutil::Log;
using unit_elements::optionalChild;
using unit_elements::requiredChild;

namespace {

// The part of the last name from its last "." on; a name that is only an
// extension (".unit") is one.
std::string extensionOf(const std::filesystem::path& path) {
    // Written out because the standard path extension is empty for a name like ".unit". Here
    // "x.unit" and ".unit" both give ".unit", "a.b" gives ".b", and "x" gives an empty string.
    const std::string name = path.filename().string();
    const std::string::size_type dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

// One list of declarations of a unit type: its element names, the words its
// messages use and how a declaration is added.
struct DeclarationList {
    // Says where the list sits: true for a child of "unit:connectors", false for a direct child of
    // the unit type element.
    bool inConnectors;
    const char* list;
    const char* item;
    const char* what;
    std::shared_ptr<VariableType> (*add)(BasicActorType&, const std::shared_ptr<Type>&, const std::string&);
};

// The lists are read in this order: inputs, outputs, state variables. A further kind of
// declaration needs only another row.
const DeclarationList declarationLists[] = {
    {true, "unit:in", "unit:connector", "input connector",
     [](BasicActorType& type, const std::shared_ptr<Type>& declared, const std::string& name) {
         // The conversion to the common base gives each lambda the return type that the function
         // pointer requires. A null result stays null, which loadDeclarations takes as a refused
         // name.
         return std::shared_ptr<VariableType>(type.addInConnectorType(declared, name));
     }},
    {true, "unit:out", "unit:connector", "output connector",
     [](BasicActorType& type, const std::shared_ptr<Type>& declared, const std::string& name) {
         return std::shared_ptr<VariableType>(type.addOutConnectorType(declared, name));
     }},
    {false, "unit:state", "unit:statevar", "state variable",
     [](BasicActorType& type, const std::shared_ptr<Type>& declared, const std::string& name) {
         return std::shared_ptr<VariableType>(type.addStateVariableType(declared, name));
     }},
};

// The code sections of a unit and the roles their templates are filed under.
const std::pair<const char*, int> unitCodeSections[] = {
    {"unit:global", orvogen::CodeTemplate::GlobalRole}, {"unit:local", orvogen::CodeTemplate::LocalRole},
    {"unit:start", orvogen::CodeTemplate::StartRole},   {"unit:step", orvogen::CodeTemplate::StepRole},
    {"unit:stop", orvogen::CodeTemplate::StopRole},
};

// The templates stay bound to the description's document, which the
// registry's parser keeps.
void readCodeSections(BasicActorType& type, const xercesc::DOMElement* codegen) {
    // A section missing from the description files no template, and getCodeTemplate then returns
    // null for its role.
    for (const auto& [name, role] : unitCodeSections)
        if (const xercesc::DOMElement* section = optionalChild(codegen, name))
            type.setCodeTemplate(role, orvogen::CodeTemplate::create(section));
}

} // namespace

std::set<util::XmlString> ActorTypeRegistry::s_pluginTypes;

// The registry is built on the first call, and the language guarantees that this happens once even
// if several threads arrive together.
ActorTypeRegistry& ActorTypeRegistry::singleton() {
    static ActorTypeRegistry registry;
    return registry;
}

ActorTypeRegistry::ActorTypeRegistry() {
    init();
}

// Inserting into a set makes a repeated call harmless, and a call after done fills the set again.
void ActorTypeRegistry::init() {
    for (const char* kind : {"simulation", "dialog", "schematic"})
        s_pluginTypes.insert(util::XmlString(kind));
}

ActorTypeRegistry::~ActorTypeRegistry() = default;

// Unregisters the types and empties the set of plug-in kinds.
void ActorTypeRegistry::done() {
    // The types are copied out first, because removing entries while iterating over the registry
    // could invalidate the iterators. The copies also keep each type alive until its removal is
    // complete.
    std::vector<std::shared_ptr<ActorType>> types;
    for (auto entry = getByIdBegin(); entry != getByIdEnd(); ++entry)
        types.push_back(valueFromIterator(entry));
    for (const std::shared_ptr<ActorType>& type : types)
        removeType(type->getId(), type->getXmlId());
    s_pluginTypes.clear();
}

// An unknown unit gives the null id, so callers can tell a miss without an exception.
util::UniqueId<ActorType> ActorTypeRegistry::getId(const util::XmlString& unitId) const {
    const std::shared_ptr<ActorType> type = getType(unitId);
    return type ? type->getId() : util::UniqueId<ActorType>::nullId;
}

void ActorTypeRegistry::loadActorTypes(const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> ancestors;
    // "units/x.unit/" names the directory "x.unit" too.
    addDirectory(directory.has_filename() ? directory : directory.parent_path(), ancestors);
}

// Treats a directory ending in ".unit" as one unit and does not look for further units inside it;
// other directories are searched recursively. A path that is no directory is passed over without a
// message.
void ActorTypeRegistry::addDirectory(const std::filesystem::path& directory,
                                     std::vector<std::filesystem::path>& ancestors) {
    if (!std::filesystem::is_directory(directory))
        return;
    if (extensionOf(directory) == ".unit") {
        addUnit(directory);
        return;
    }
    // The canonical path resolves symbolic links, so a link back up the tree is recognised. If
    // "units/a/loop" points to "units", its real path is already in the list and the descent stops
    // there instead of running on without end.
    const std::filesystem::path real = std::filesystem::canonical(directory);
    if (std::find(ancestors.begin(), ancestors.end(), real) != ancestors.end())
        return;
    ancestors.push_back(real);
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(directory)) {
        // Caught for each entry, so that one unreadable directory is logged and its neighbours are
        // still searched.
        try {
            if (!entry.is_directory())
                continue;
            const std::string name = entry.path().filename().string();
            // The unit test comes before the test for a leading dot: a directory named just
            // ".unit" is loaded, while one like ".cache" is skipped.
            if (extensionOf(entry.path()) == ".unit")
                addUnit(entry.path());
            else if (!name.empty() && name.front() != '.')
                addDirectory(entry.path(), ancestors);
        } catch (const std::exception& exception) {
            Log::singleton() << Log::Error << "Unable to load unit " << util::inQuotes(exception.what()) << '\n';
        }
    }
    ancestors.pop_back();
}

// Loads the unit.xml of one unit directory. A directory without that file is ignored silently.
void ActorTypeRegistry::addUnit(const std::filesystem::path& directory) {
    const std::filesystem::path file = directory / "unit.xml";
    // The first test follows links, so the second matters for a link whose target is missing or is
    // no regular file. Such a link goes on to loadTypes instead of being passed over in silence.
    if (!std::filesystem::is_regular_file(file) && !std::filesystem::is_symlink(file))
        return;
    // Catches what is thrown while the content is read, such as a missing "unit:unittypes" or a
    // duplicate variable name. Units of the same file registered before that point stay
    // registered.
    try {
        loadTypes(file, nullptr);
    } catch (const util::Exception& exception) {
        Log::singleton() << Log::Error << "Unable to load unit(s) from file " << util::inQuotes(file.string())
                         << ":" << util::inQuotes(exception.what()) << '\n';
    }
}

// Registers the unit types of one file. If the caller passes a list, it receives only the types
// that were really added, not those rejected or already known.
void ActorTypeRegistry::loadTypes(const std::filesystem::path& file,
                                  std::vector<std::shared_ptr<ActorType>>* added) {
    Log::singleton() << Log::Verbose << "Loading units from " << util::inQuotes(file.string()) << '\n';
    const xercesc::DOMDocument* document = nullptr;
    try {
        // A file that cannot be loaded is logged here and ends the call normally, so addUnit does
        // not report it a second time.
        document = m_serializer.load(file, false);
    } catch (const util::Exception& exception) {
        Log::singleton() << Log::Error << exception.what() << '\n';
        return;
    }
    const xercesc::DOMElement* unitTypes = nullptr;
    for (const xercesc::DOMElement* child : xml::childElements(document->getDocumentElement())) {
        // The first matching child is taken; any later one is not looked at.
        if (xml::nameOf(child) == "unit:unittypes") {
            unitTypes = child;
            break;
        }
    }
    if (!unitTypes)
        throw util::ErrorFetchingChildElementException("unit:unittypes");
    for (const xercesc::DOMElement* element : xml::childElements(unitTypes)) {
        if (xml::nameOf(element) != "unit:unittype")
            continue;
        const std::shared_ptr<ActorType> type = loadType(element, file);
        // The reason was logged where the type was rejected, and the file's next unit gets its
        // turn.
        if (!type)
            continue;
        // The first unit registered under an id stays; a later one with the same id is dropped
        // with a warning.
        if (!addType(type->getId(), type->getXmlId(), type)) {
            Log::singleton() << Log::Warning << "Could not register unit " << util::inQuotes(type->getXmlId())
                             << ": duplicate ID." << '\n';
            continue;
        }
        // Sent after the type has been registered, so an observer can look it up at once by the
        // XML id it receives.
        notify(orvogen::observer::DataRole::RegistryEntryAdded, this,
               zeb::core::variant::Variant(type->getXmlId()));
        if (added)
            added->push_back(type);
    }
}

// Builds one unit type without registering it, which is left to loadTypes. Returns null when a
// template or declaration is rejected.
std::shared_ptr<ActorType> ActorTypeRegistry::loadType(const xercesc::DOMElement* element,
                                                       const std::filesystem::path& file) {
    const util::XmlString unitId = xml::attribute(element, "unit:id");
    const std::shared_ptr<BasicActorType> type = BasicActorType::create(unitId);
    // The order matters: loadDeclarations looks up type names that loadTypeTemplates has just
    // added to the type. If the templates fail, the declarations are not read.
    if (!loadTypeTemplates(*type, element) || !loadDeclarations(type, element))
        return nullptr;
    if (const xercesc::DOMElement* guiInfo = optionalChild(element, "unit:guiinfo"))
        loadGuiInfo(type, guiInfo);
    // This is done with or without a "unit:plugins" element, so the unit's directory is handed
    // over either way.
    type->getTypeInfo()->setPluginInfo(util::PluginInfo::create(
        file.parent_path(), optionalChild(element, "unit:plugins"), util::XmlString("unit"), s_pluginTypes));
    // The whole document is passed, not only this unit's element, so units from one file are given
    // the same description.
    type->getTypeInfo()->setDescription(element->getOwnerDocument());
    if (const xercesc::DOMElement* codegen = optionalChild(element, "unit:codegen"))
        readCodeSections(*type, codegen);
    Log::singleton() << Log::Verbose << "Loaded unit " << util::inQuotes(unitId) << '\n';
    return type;
}

// Reads the unit's type templates, each with the types it allows and its default. False rejects
// the whole unit; its partly filled type is then discarded by loadType.
bool ActorTypeRegistry::loadTypeTemplates(BasicActorType& type, const xercesc::DOMElement* element) {
    const TypeRegistry& table = TypeRegistry::singleton();
    for (const xercesc::DOMElement* declaration :
         xml::childElements(requiredChild(element, "unit:typeTemplates"))) {
        if (xml::nameOf(declaration) != "unit:typeTemplate")
            continue;
        const util::XmlString name = xml::attribute(declaration, "var:typename");
        const util::XmlString defaultName =
            xml::attribute(requiredChild(declaration, "var:default"), "var:type");
        const auto typeTemplate = std::static_pointer_cast<TypeTemplate>(TypeTemplate::create(name));
        // From here on the unit's own lookup finds the template by name, which lets connectors and
        // state variables use it as their type.
        type.addType(typeTemplate->getId(true), name, typeTemplate);
        for (const xercesc::DOMElement* allowed : xml::childElements(declaration)) {
            const std::string kind = xml::nameOf(allowed);
            if (kind == "var:specialization") {
                const util::XmlString typeName = xml::attribute(allowed, "var:type");
                // A single type that is unknown rejects the unit, whereas an unknown group further
                // down is only logged and skipped.
                const std::shared_ptr<Type> found = type.getType(typeName);
                if (!found) {
                    Log::singleton() << Log::Error << Log::logFile(allowed) << "Unknown data type "
                                     << util::inQuotes(typeName)
                                     << " used in type specialization specification of actor type "
                                     << util::inQuotes(type.getXmlId()) << "!" << '\n';
                    return false;
                }
                typeTemplate->addSpecialization(found->getId(false));
            } else if (kind == "var:specializationGroup") {
                const util::XmlString groupName = xml::attribute(allowed, "var:group");
                const auto group = table.findGroup(groupName);
                if (group == table.getGroupsEnd()) {
                    Log::singleton() << Log::Error << Log::logFile(allowed) << "Data type group "
                                     << util::inQuotes(groupName) << " has not been defined in types.xml!" << '\n';
                    continue;
                }
                // A group stands for its members: a group of three types adds three
                // specializations, just as if they had been listed one by one.
                for (auto member = table.getGroupTypesBegin(group); member != table.getGroupTypesEnd(group);
                     ++member)
                    typeTemplate->addSpecialization(*member);
            }
        }
        const std::shared_ptr<Type> defaultType = type.getType(defaultName);
        if (!defaultType) {
            Log::singleton() << Log::Error << Log::logFile(declaration) << "Unknown specialization "
                             << util::inQuotes(defaultName) << " used in definition of unit "
                             << util::inQuotes(type.getXmlId()) << "!" << '\n';
            return false;
        }
        // Can only be tested after the loop has gathered the allowed types. If a template allows
        // int and float but names double as its default, double is a known type, yet the unit is
        // rejected here.
        if (!typeTemplate->hasSpecialization(defaultType->getId(false))) {
            Log::singleton() << Log::Error << Log::logFile(declaration) << "Invalid specialization "
                             << util::inQuotes(defaultName) << " used in definition of unit "
                             << util::inQuotes(type.getXmlId()) << " (type template " << util::inQuotes(name)
                             << " does not allow this data type)!" << '\n';
            return false;
        }
        // The current and the default specialization start out the same, so the template has a
        // valid choice before anyone selects one.
        typeTemplate->setCurrentSpecializationId(defaultType->getId(false));
        typeTemplate->setDefaultSpecializationId(defaultType->getId(false));
    }
    return true;
}

// Reads connectors and state variables with one loop over declarationLists. An unknown type or
// unreadable default values return false, which drops this unit alone. A duplicate name throws,
// and the exception passes through loadTypes to addUnit, so the units after it in the file are not
// read either.
bool ActorTypeRegistry::loadDeclarations(const std::shared_ptr<BasicActorType>& type,
                                         const xercesc::DOMElement* element) {
    const xercesc::DOMElement* connectors = requiredChild(element, "unit:connectors");
    for (const DeclarationList& list : declarationLists) {
        // Inputs and outputs are nested in "unit:connectors", while the state list hangs directly
        // below the unit type.
        const xercesc::DOMElement* parent =
            requiredChild(list.inConnectors ? connectors : element, list.list);
        for (const xercesc::DOMElement* item : xml::childElements(parent)) {
            // Other elements in the list are ignored.
            if (xml::nameOf(item) != list.item)
                continue;
            const std::string name = xml::attribute(item, "var:varname").toStdString();
            const util::XmlString typeName = xml::attribute(item, "var:type");
            const std::shared_ptr<Type> declared = type->getType(typeName);
            if (!declared) {
                Log::singleton() << Log::Error << Log::logFile(item) << "Unknown type " << util::inQuotes(typeName)
                                 << " used in definition of " << list.what << " " << util::inQuotes(name) << "!"
                                 << '\n';
                return false;
            }
            const std::shared_ptr<VariableType> declaration = list.add(*type, declared, name);
            if (!declaration)
                throw util::Exception(std::string("Could not add ") + list.what + " " + name +
                                      ". Unit variable names must be unique!");
            // The defaults are loaded into the declaration just added, so this has to follow the
            // add call and its null test.
            if (!orvogen::model::loadDefaultValues(type.get(), declaration, item))
                return false;
        }
    }
    return true;
}

} // namespace orvogen::sdf
