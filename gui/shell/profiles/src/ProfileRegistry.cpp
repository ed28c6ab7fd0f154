/*
 * Fills one process-wide registry from XML files. Each file found goes through loadProfile(),
 * which parses it, and loadProfilesElement(), which turns the accepted elements into profiles.
 * Settings are read before addProfile() registers and announces a profile, so an observer finds it
 * complete. init() and done() both rely on clear().
 */
#include "tolvane/profile/ProfileRegistry.h"

#include "orvogen/model/XmlReading.h"
#include "orvoutil/Log.h"
#include "util/DOMUtil.h"
#include "util/DescriptionFiles.h"
#include "util/Exception.h"
#include "util/InQuotes.h"
#include "util/XmlSerializer.h"

#include <memory>
#include <vector>
#include <xercesc/dom/DOMDocument.hpp>

namespace tolvane::profile {

namespace xml = orvogen::model::xml;
using orvoutil::Log;

namespace {

// The board's two editions; profiles of other ids are passed over in silence.
bool isAcceptedProfileId(const util::XmlString& id) {
    // The comparison is exact: "trenvik vesk", or the id with a blank after it, is another id.
    return id == "Trenvik Vesk" || id == "Trenvik Vesk (Standalone)";
}

} // namespace

ProfileRegistry& ProfileRegistry::singleton() {
    static ProfileRegistry registry;
    return registry;
}

ProfileRegistry::ProfileRegistry() = default;

ProfileRegistry::~ProfileRegistry() = default;

void ProfileRegistry::init() {
    singleton().clear();
}

void ProfileRegistry::done() {
    singleton().clear();
}

void ProfileRegistry::clear() {
    // The profiles are collected first, because removing entries during the walk would pull them
    // from under the iterator. The copies also keep each profile alive while its own ids are
    // passed to remove().
    std::vector<ProfilePtr> profiles;
    for (auto entry = getByIdBegin(); entry != getByIdEnd(); ++entry)
        profiles.push_back(valueFromIterator(entry));
    for (const ProfilePtr& profile : profiles)
        remove(profile->getId(), profile->getXmlId());
}

void ProfileRegistry::loadProfiles(const std::filesystem::path& directory) {
    util::readDescriptionFiles(directory, "profile", util::hasXmlExtension,
                               [](const std::filesystem::path& file) { singleton().loadProfile(file); });
}

void ProfileRegistry::loadProfile(const std::filesystem::path& file) {
    util::XmlSerializer serializer;
    xercesc::DOMDocument* document = nullptr;
    try {
        document = serializer.load(file, true);
    } catch (const util::Exception& exception) {
        Log::singleton() << Log::Error << exception.what() << '\n';
        return;
    }
    // Xerces documents are given back with release(), not delete. The owner does so on every way
    // out, an exception while the profiles are read included.
    const std::unique_ptr<xercesc::DOMDocument, void (*)(xercesc::DOMDocument*)> owned(
        document, [](xercesc::DOMDocument* held) { held->release(); });
    const xercesc::DOMElement* root = document->getDocumentElement();
    // A file with another root element is passed over without a message.
    if (xml::nameOf(root) == "pro:profiles")
        loadProfilesElement(root);
}

void ProfileRegistry::loadProfilesElement(const xercesc::DOMElement* root) {
    for (const xercesc::DOMElement* element : xml::childElements(root, "pro:profile")) {
        const util::XmlString id = xml::attribute(element, "pro:id");
        // Checked before create(), so a profile that is passed over uses up no unique id.
        if (!isAcceptedProfileId(id))
            continue;
        const ProfilePtr profile = Profile::create(id);
        loadProfileElement(element, profile);
        addProfile(profile->getId(), id, profile);
    }
}

void ProfileRegistry::loadProfileElement(const xercesc::DOMElement* element, const ProfilePtr& profile) {
    // The schema requires the settings; a missing one throws all the same.
    profile->setSettings(
        util::KeyValue(util::DOMUtil::getUniqueChildElementByName(element, "pro:settings", true, false)));
}

bool ProfileRegistry::addProfile(const util::UniqueId<Profile>& id, const util::XmlString& xmlId,
                                 ProfilePtr profile) {
    if (!add(id, xmlId, profile)) {
        Log::singleton() << Log::Warning << "Could not register profile "
                         << util::inQuotes(xmlId.toStdString()) << " : duplicate ID." << '\n';
        return false;
    }
    // Sent after the entry is in place, so an observer can look the profile up by the id it
    // receives.
    notify(orvogen::observer::DataRole::RegistryEntryAdded, this, zeb::core::variant::Variant(xmlId));
    return true;
}

} // namespace tolvane::profile
