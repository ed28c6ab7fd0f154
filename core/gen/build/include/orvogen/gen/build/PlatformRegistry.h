#pragma once

#include "orvogen/gen/build/Platform.h"
#include "orvogen/observer/DataRole.h"
#include "util/Registry.h"
#include "util/XmlSerializer.h"
#include "zeb/core/variant/Variant.h"

#include <filesystem>
#include <map>
#include <memory>
#include <xercesc/dom/DOMElement.hpp>

namespace orvogen::gen::build {

// The installed platforms, by number and by identifier. They are read at
// start-up, after the tool chains, from the files named exactly
// "platform.xml" below the platform directory; only
// "st-cortex-m3-TrenvikVesk" is accepted (others are passed over in silence).
// A path of a description is taken relative to its base: "platform" is the
// description's own directory, other names are the base paths the
// application registers ("runtime", "runtimelib"); a path without a known
// base stays as written. Every registered platform is announced
// (RegistryEntryAdded, its identifier). Used in the GUI thread only.
class PlatformRegistry
    : public util::Registry<util::UniqueId<Platform>, std::shared_ptr<Platform>>,
      public util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant> {
public:
    static PlatformRegistry& singleton();
    PlatformRegistry(const PlatformRegistry&) = delete;
    PlatformRegistry& operator=(const PlatformRegistry&) = delete;
    ~PlatformRegistry() override;

    // Empties the registry; the base paths stay.
    static void init();
    // Empties the registry and forgets the base paths.
    static void done();

    // Sets or replaces the directory of a named base.
    void addBasePath(const util::XmlString& name, const std::filesystem::path& directory);

    // Reads every "platform.xml" in the directory and all its
    // sub-directories. A missing directory loads nothing; a description that
    // fails is logged and the next one read.
    static void loadPlatforms(const std::filesystem::path& directory);
    // Reads and registers one description. A file that cannot be read or is
    // invalid is logged; a required element that is missing throws
    // util::ErrorFetchingChildElementException and registers nothing.
    void loadPlatform(const std::filesystem::path& file);

    // False, and nothing changed, when either identifier is taken.
    bool addPlatform(const util::UniqueId<Platform>& id, const util::XmlString& xmlId,
                     const std::shared_ptr<Platform>& platform) {
        return add(id, xmlId, platform);
    }
    // Empty when none is registered under the identifier.
    std::shared_ptr<Platform> getPlatform(const util::XmlString& xmlId) const { return get(xmlId); }
    std::shared_ptr<Platform> getPlatform(const util::UniqueId<Platform>& id) const { return get(id); }

private:
    PlatformRegistry();
    void clear();
    void readPlatform(const xercesc::DOMElement* root, Platform& platform) const;
    std::filesystem::path getPath(const xercesc::DOMElement* item, const Platform& platform) const;
    void loadPaths(const xercesc::DOMElement* list, const char* item, Platform& platform,
                   void (Platform::*add)(const std::filesystem::path&)) const;
    void loadTemplates(const xercesc::DOMElement* list, Platform& platform) const;

    std::map<util::XmlString, std::filesystem::path> m_basePaths;
    util::XmlSerializer m_serializer;
};

} // namespace orvogen::gen::build
