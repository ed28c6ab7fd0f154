/*
 * Reads uploader descriptions from a directory, creates the accepted uploader with its plug-in and
 * keeps it in one shared registry. Control runs from the directory to each file and then to each
 * up:uploader element, and only the last step creates and registers anything. The set of accepted
 * plug-in kinds is static and is needed for loading: done() empties it, so init() has to run
 * before descriptions are loaded again.
 */
#include "orvogen/gen/build/UploaderRegistry.h"

#include "DescriptionElements.h"
#include "orvogen/model/ProjectSettings.h"
#include "orvogen/model/XmlReading.h"
#include "orvoutil/Log.h"
#include "util/Config.h"
#include "util/DescriptionFiles.h"
#include "util/InQuotes.h"
#include "util/KeyValueFilter.h"
#include "util/PluginInfo.h"

#include <vector>

namespace orvogen::gen::build {

namespace xml = orvogen::model::xml;
using orvoutil::Log;

namespace {

// The one uploader the system knows how to drive.
const char* const acceptedUploader = "trenvik-vesk";
// The one plug-in kind an uploader description names.
const char* const uploaderKind = "uploader";

} // namespace

std::set<util::XmlString> UploaderRegistry::s_pluginTypes;

UploaderRegistry& UploaderRegistry::singleton() {
    static UploaderRegistry registry;
    return registry;
}

UploaderRegistry::UploaderRegistry() {
    s_pluginTypes = {util::XmlString(uploaderKind)};
}

UploaderRegistry::~UploaderRegistry() = default;

void UploaderRegistry::init() {
    singleton().clear();
    // Set again here although the constructor does it too: the constructor runs once, at the first
    // singleton() call, and cannot refill the set after done().
    s_pluginTypes = {util::XmlString(uploaderKind)};
}

void UploaderRegistry::done() {
    singleton().clear();
    s_pluginTypes.clear();
}

void UploaderRegistry::clear() {
    // A separate list is needed because removing an entry while iterating over the registry would
    // disturb the iteration. It also keeps each uploader alive until its removal is complete.
    std::vector<std::shared_ptr<Uploader>> uploaders;
    for (auto entry = getByIdBegin(); entry != getByIdEnd(); ++entry)
        uploaders.push_back(valueFromIterator(entry));
    for (const std::shared_ptr<Uploader>& uploader : uploaders)
        remove(uploader->getId(), uploader->getXmlId());
}

void UploaderRegistry::loadUploaders(const std::filesystem::path& directory) {
    util::readDescriptionFiles(directory, "uploader", util::hasXmlExtension,
                               [](const std::filesystem::path& file) { singleton().loadUploader(file); });
}

void UploaderRegistry::loadUploader(const std::filesystem::path& file) {
    // Owns the elements passed on below, so it has to outlive the loop.
    const description::Document document(m_serializer.load(file, true));
    Log::singleton() << Log::Verbose << "Loading uploaders from " << util::inQuotes(file.string()) << '\n';
    for (const xercesc::DOMElement* element :
         xml::childElements(document->getDocumentElement(), "up:uploader"))
        loadUploader(element, file);
}

void UploaderRegistry::loadUploader(const xercesc::DOMElement* element, const std::filesystem::path& file) {
    const util::XmlString identifier = xml::attribute(element, "plugin:id");
    // Elements with another id are skipped before their parts are read, so their plug-ins are not
    // loaded.
    if (!(identifier == acceptedUploader))
        return;
    Log::singleton() << Log::Verbose << "Loading plugin " << util::inQuotes(identifier.toStdString()) << '\n';
    // All three parts are required, but an element such as <plugin:environment/> may be empty.
    const xercesc::DOMElement* config = description::part(element, "plugin:config", true);
    const xercesc::DOMElement* environment = description::part(element, "plugin:environment", true);
    xercesc::DOMElement* plugins = description::part(element, "plugin:plugins", true);
    // The directory of the description is passed along with the plug-in elements: for
    // /opt/data/uploaders/board.xml it is /opt/data/uploaders. Only the kinds in s_pluginTypes are
    // handed over as accepted.
    const std::shared_ptr<util::PluginInfo> info =
        util::PluginInfo::create(file.parent_path(), plugins, util::XmlString("plugin"), s_pluginTypes);
    // Creating the uploader already runs its loadPlugin(), so this happens even for one that turns
    // out to be a duplicate. Such an uploader is destroyed, together with its plug-in object, when
    // the last pointer to it goes.
    const std::shared_ptr<Uploader> uploader =
        Uploader::create(identifier, util::KeyValueFilter(environment), util::Config(config), info,
                         orvogen::model::ProjectSettings::UPLOADER, "pluguploadInterface", uploaderKind);
    // Observers are notified only after the uploader has been added, so they can find it under the
    // identifier they receive. A refused uploader leads to a warning and not to an exception, and
    // the loading of further elements continues.
    if (add(uploader->getId(), uploader->getXmlId(), uploader))
        notify(orvogen::observer::DataRole::RegistryEntryAdded, this,
               zeb::core::variant::Variant(identifier));
    else
        Log::singleton() << Log::Warning << "Could not register uploader "
                         << util::inQuotes(identifier.toStdString()) << " : duplicate ID." << '\n';
}

} // namespace orvogen::gen::build
