#pragma once

#include "orvogen/gen/build/Uploader.h"
#include "orvogen/observer/DataRole.h"
#include "util/Registry.h"
#include "util/XmlSerializer.h"
#include "zeb/core/variant/Variant.h"

#include <filesystem>
#include <memory>
#include <set>
#include <xercesc/dom/DOMElement.hpp>

namespace orvogen::gen::build {

// The installed uploaders, by number and by identifier, read at start-up,
// after the device types, from the description files ("*.xml") below the
// uploader directories. Each "up:uploader" child of a description's root
// names one uploader; only "trenvik-vesk" is accepted, others are passed over
// in silence. Every registered uploader is announced (RegistryEntryAdded, its
// identifier). Loading runs in the start-up thread; afterwards the registry
// is only read.
class UploaderRegistry
    : public util::Registry<util::UniqueId<Uploader>, std::shared_ptr<Uploader>>,
      public util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant> {
public:
    static UploaderRegistry& singleton();
    UploaderRegistry(const UploaderRegistry&) = delete;
    UploaderRegistry& operator=(const UploaderRegistry&) = delete;
    ~UploaderRegistry() override;

    // Empties the registry, ready to load.
    static void init();
    // Empties the registry and forgets the plug-in kinds, releasing the uploaders.
    static void done();

    // Reads every description file in the directory and all its
    // sub-directories. A missing directory loads nothing; a description that
    // fails is logged, and the rest of its file is not read.
    static void loadUploaders(const std::filesystem::path& directory);

    // Empty when none is registered under the identifier.
    std::shared_ptr<Uploader> getUploader(const util::XmlString& xmlId) const { return get(xmlId); }
    std::shared_ptr<Uploader> getUploader(const util::UniqueId<Uploader>& id) const { return get(id); }

private:
    UploaderRegistry();
    void clear();
    void loadUploader(const std::filesystem::path& file);
    void loadUploader(const xercesc::DOMElement* element, const std::filesystem::path& file);

    util::XmlSerializer m_serializer;

    // The plug-in kinds an uploader's plug-in list may name: "uploader".
    static std::set<util::XmlString> s_pluginTypes;
};

} // namespace orvogen::gen::build
