#pragma once

#include "orvogen/model/Registry.h"
#include "orvogen/observer/DataRole.h"
#include "orvogen/sdf/ActorType.h"
#include "util/XmlSerializer.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include <xercesc/dom/DOMElement.hpp>

namespace orvogen::sdf {

class BasicActorType;

// The unit library: every block type the process knows, by number and by
// unit identifier. It is read at start-up from directories "<name>.unit", each
// holding a description "unit.xml", after the type table; a type becomes
// visible, and RegistryEntryAdded (with its unit identifier) is announced,
// when it is registered. A bad entry is logged and the next one read.
// Loading runs in the start-up thread; afterwards the registry is only read.
class ActorTypeRegistry
    : public orvogen::model::Registry<util::UniqueId<ActorType>, std::shared_ptr<ActorType>>,
      public util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant> {
public:
    // The process-wide registry; tests make registries of their own.
    static ActorTypeRegistry& singleton();
    ActorTypeRegistry();
    ActorTypeRegistry(const ActorTypeRegistry&) = delete;
    ActorTypeRegistry& operator=(const ActorTypeRegistry&) = delete;
    ~ActorTypeRegistry() override;

    // Sets the plug-in kinds a unit description may name: a start after
    // done() reads them again.
    void init();
    // Empties the registry and the set of plug-in kinds.
    void done();

    // Loads every unit directory at or below `directory`: a directory whose name
    // ends in ".unit" is one unit and is not searched further; other
    // directories are searched unless their names begin with ".". A missing
    // path or a file loads nothing.
    void loadActorTypes(const std::filesystem::path& directory);
    // Reads the description `file`, appending what it registered to `added`
    // when that is not null. A file that cannot be read is logged and skipped;
    // a missing required element or a declaration name used twice throws and
    // leaves the types registered before it.
    void loadTypes(const std::filesystem::path& file,
                   std::vector<std::shared_ptr<ActorType>>* added) override;

    // The invalid id when no type has the unit identifier.
    util::UniqueId<ActorType> getId(const util::XmlString& unitId) const;

private:
    // `ancestors` are the real paths of the directories being searched, so
    // that a link back to one of them is not followed round again.
    void addDirectory(const std::filesystem::path& directory, std::vector<std::filesystem::path>& ancestors);
    void addUnit(const std::filesystem::path& directory);
    // Empty when the unit type is rejected (the reason is logged).
    std::shared_ptr<ActorType> loadType(const xercesc::DOMElement* element,
                                        const std::filesystem::path& file);
    bool loadTypeTemplates(BasicActorType& type, const xercesc::DOMElement* element);
    bool loadDeclarations(const std::shared_ptr<BasicActorType>& type, const xercesc::DOMElement* element);

    void loadGuiInfo(const std::shared_ptr<ActorType>& type, const xercesc::DOMElement* element);
    void loadGuiInfoConnectors(const std::shared_ptr<ActorType>& type, const xercesc::DOMElement* element);
    void loadGuiDescription(const std::shared_ptr<ActorType>& type, const xercesc::DOMElement* element);
    void loadGuiDescriptionConnectors(const std::shared_ptr<ActorType>& type,
                                      const xercesc::DOMElement* element);
    void loadGuiDescriptionStateVariables(const std::shared_ptr<ActorType>& type,
                                          const xercesc::DOMElement* element);

    util::XmlSerializer m_serializer;

    // The plug-in kinds a unit may declare: "simulation", "dialog", "schematic".
    static std::set<util::XmlString> s_pluginTypes;
};

} // namespace orvogen::sdf
