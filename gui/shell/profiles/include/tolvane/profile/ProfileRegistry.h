#pragma once

#include "orvogen/observer/DataRole.h"
#include "tolvane/profile/Profile.h"
#include "util/Registry.h"
#include "util/observer/Observable.h"
#include "zeb/core/variant/Variant.h"

#include <filesystem>
#include <xercesc/dom/DOMElement.hpp>

namespace tolvane::profile {

// The code-generation profiles of the installation, by unique id and by XML id,
// read at start-up from the files below the configuration directory's
// "profiles/codegen". Only the board's two editions are accepted: "Trenvik
// Vesk" and "Trenvik Vesk (Standalone)". Every registered profile is announced
// (RegistryEntryAdded, its XML id). Used in the GUI thread only.
class ProfileRegistry
    : public util::Registry<util::UniqueId<Profile>, ProfilePtr>,
      public util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant> {
public:
    static ProfileRegistry& singleton();
    ProfileRegistry(const ProfileRegistry&) = delete;
    ProfileRegistry& operator=(const ProfileRegistry&) = delete;
    ~ProfileRegistry() override;

    // Both empty the registry; the observers stay registered.
    static void init();
    static void done();

    // Reads every file whose extension is exactly ".xml" in the directory and its
    // sub-directories, at any depth. A missing directory loads nothing; a file
    // that fails is logged and the walk goes on.
    static void loadProfiles(const std::filesystem::path& directory);

    // Registers and announces the profile; a second profile of a registered id
    // is refused with a warning and not announced.
    bool addProfile(const util::UniqueId<Profile>& id, const util::XmlString& xmlId, ProfilePtr profile);

    // Null when none has the id.
    ProfilePtr getProfile(const util::XmlString& xmlId) const { return get(xmlId); }
    ProfilePtr getProfile(const util::UniqueId<Profile>& id) const { return get(id); }

    static ProfilePtr profileFromIterator(const_id_iterator entry) { return valueFromIterator(entry); }
    static ProfilePtr profileFromIterator(const_xml_id_iterator entry) { return valueFromIterator(entry); }
    static util::UniqueId<Profile> profileIdFromIterator(const_id_iterator entry) {
        return idFromIterator(entry);
    }
    static util::XmlString profileXmlIdFromIterator(const_xml_id_iterator entry) {
        return xmlIdFromIterator(entry);
    }

private:
    ProfileRegistry();
    void clear();
    void loadProfile(const std::filesystem::path& file);
    void loadProfilesElement(const xercesc::DOMElement* root);
    void loadProfileElement(const xercesc::DOMElement* element, const ProfilePtr& profile);
};

} // namespace tolvane::profile
