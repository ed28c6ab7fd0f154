#pragma once

#include "orvogen/device/model/DeviceType.h"
#include "orvogen/observer/DataRole.h"
#include "util/Registry.h"
#include "util/XmlSerializer.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>
#include <xercesc/dom/DOMElement.hpp>

namespace orvogen::device::model {

// The process-wide registry of device types, by unique id and by XML id. It
// reads the device descriptions below the device directories at start-up, and
// later receives the types embedded in project files and those the uploader
// defines from detected modules. The uploader registers from its
// module-detection thread while the GUI thread looks types up, so the indexes
// are guarded by a lock and handed out only as copies; notifications reach the
// observers in the thread that registers.
class DeviceTypeRegistry
    : public util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant> {
public:
    // The kinds of variable sections, in the order they are read.
    enum VarT { Input = 0, Output = 1, StateVar = 2, ConfigVar = 3 };
    // Finds a code-generation platform by id; null when none is loaded.
    using PlatformLookup = std::function<orvogen::gen::build::Platform*(const util::XmlString&)>;
    using TypeList = std::vector<std::shared_ptr<DeviceType>>;
    // Reads more of a description file from the document parsed for the type.
    using DescriptionReader = std::function<void(const DeviceType&, const xercesc::DOMDocument&)>;

    // The process-wide registry; tests make registries of their own.
    static DeviceTypeRegistry& singleton();
    DeviceTypeRegistry();
    DeviceTypeRegistry(const DeviceTypeRegistry&) = delete;
    DeviceTypeRegistry& operator=(const DeviceTypeRegistry&) = delete;
    ~DeviceTypeRegistry() override;

    // Empties both indexes, without notification, and sets the plug-in kinds
    // a description may name: a start after done() reads them again.
    void init();
    // Empties both indexes and the set of plug-in kinds.
    void done();

    // Where platform references of the descriptions are looked up; without
    // one, every reference is reported as not found.
    void setPlatformLookup(PlatformLookup lookup);
    // Called for each type registered from a description file, before it is
    // announced, so that the file is parsed once; none by default.
    void setDescriptionReader(DescriptionReader reader);

    // Loads and registers every description below the directory (entries in
    // name order), drops the types whose references stay open, checks the
    // resources and announces the new types in XML-id order.
    void loadDeviceTypes(const std::filesystem::path& directory);
    // Builds a type from a description's root element without registering it.
    // `file` is the description file; an empty path means a type embedded in a
    // project file, which may neither load plug-in libraries nor connect by
    // itself: its plug-in entries and its auto-connect flag are not read.
    // Exceptions pass to the caller.
    std::shared_ptr<DeviceType> loadDeviceType(xercesc::DOMElement* root, const std::filesystem::path& file);
    // One resolution pass over all types in XML-id order; the types whose
    // references stay open are removed. False when any was removed.
    bool resolveDeviceReferences();

    // False, and nothing changed, when either id is registered already.
    bool addDeviceType(const util::UniqueId<DeviceType>& id, const util::XmlString& xmlId,
                       const std::shared_ptr<DeviceType>& type);
    void removeDeviceType(const util::UniqueId<DeviceType>& id, const util::XmlString& xmlId);
    // False when the new id is registered already.
    bool renameDeviceType(const std::shared_ptr<DeviceType>& type, const util::XmlString& xmlId);
    std::shared_ptr<DeviceType> getById(const util::UniqueId<DeviceType>& id) const;
    std::shared_ptr<DeviceType> getByXmlId(const util::XmlString& xmlId) const;
    // The registered types at this moment, in unique-id order and in XML-id order.
    TypeList typesById() const;
    TypeList typesByXmlId() const;

private:
    void loadDeviceTypesRec(const std::filesystem::path& directory);
    void loadDeviceType(const std::filesystem::path& file);
    void loadVariableTypes(xercesc::DOMElement* root, const std::shared_ptr<DeviceType>& type, VarT kind);
    void loadSubdevices(xercesc::DOMElement* section, const std::shared_ptr<DeviceType>& type,
                        const std::filesystem::path& file);
    void loadProvides(xercesc::DOMElement* section, const std::shared_ptr<DeviceType>& type);
    void loadUnits(xercesc::DOMElement* section, const std::shared_ptr<DeviceType>& type);
    void loadCodegenInfo(xercesc::DOMElement* section, const std::shared_ptr<DeviceType>& type);
    bool checkDoubleResources() const;
    // Collects the resources of the type's tree into `collected`, keyed by
    // class and name; false when two sub-devices provide the same one.
    bool checkDoubleResourcesRec(const DeviceType& type,
                                 std::map<std::string, std::shared_ptr<DeviceResource>>& collected) const;

    util::XmlSerializer m_serializer;
    mutable std::mutex m_mutex;
    util::Registry<util::UniqueId<DeviceType>, std::shared_ptr<DeviceType>> m_types;
    // Registered by the running loadDeviceTypes, announced at its end.
    std::set<util::XmlString> m_newTypeIds;
    PlatformLookup m_platformLookup;
    DescriptionReader m_descriptionReader;

    // The plug-in kinds a description may name: "simulation", "dialog", "toolbar".
    static std::set<util::XmlString> s_pluginTypes;
};

} // namespace orvogen::device::model
