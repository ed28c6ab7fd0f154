/*
 * Turns platform descriptions into registered Platform objects. loadPlatforms hands each matching
 * file to loadPlatform on the singleton, which parses it, checks the identifier, fills a new
 * Platform through readPlatform and only then registers and announces it. Paths are resolved
 * against m_basePaths during that reading, so base paths must be added before loading; adding or
 * replacing one later does not alter platforms already read.
 */
#include "orvogen/gen/build/PlatformRegistry.h"

#include "DescriptionElements.h"
#include "orvogen/model/XmlReading.h"
#include "orvoutil/Log.h"
#include "util/DescriptionFiles.h"
#include "util/Exception.h"
#include "util/InQuotes.h"

#include <vector>

namespace orvogen::gen::build {

namespace xml = orvogen::model::xml;
using orvoutil::Log;
using xercesc::DOMElement;

namespace {

// The one platform the code generator knows.
const char* const acceptedPlatform = "st-cortex-m3-TrenvikVesk";

} // namespace

PlatformRegistry& PlatformRegistry::singleton() {
    static PlatformRegistry registry;
    return registry;
}

PlatformRegistry::PlatformRegistry() = default;
PlatformRegistry::~PlatformRegistry() = default;

void PlatformRegistry::init() {
    singleton().clear();
}

void PlatformRegistry::done() {
    singleton().clear();
    singleton().m_basePaths.clear();
}

void PlatformRegistry::clear() {
    // Removing entries while walking the registry could invalidate the iterator, so the platforms
    // are collected first. The copied pointers also keep each platform alive until its removal has
    // finished.
    std::vector<std::shared_ptr<Platform>> platforms;
    for (auto entry = getByIdBegin(); entry != getByIdEnd(); ++entry)
        platforms.push_back(valueFromIterator(entry));
    for (const std::shared_ptr<Platform>& platform : platforms)
        remove(platform->getId(), platform->getXmlId());
}

void PlatformRegistry::addBasePath(const util::XmlString& name, const std::filesystem::path& directory) {
    m_basePaths[name] = directory;
}

void PlatformRegistry::loadPlatforms(const std::filesystem::path& directory) {
    util::readDescriptionFiles(
        directory, "platform",
        [](const std::filesystem::path& file) { return file.filename() == "platform.xml"; },
        [](const std::filesystem::path& file) { singleton().loadPlatform(file); });
}

void PlatformRegistry::loadPlatform(const std::filesystem::path& file) {
    xercesc::DOMDocument* loaded = nullptr;
    // Only the parsing is guarded; an exception from readPlatform further down goes to the caller.
    try {
        loaded = m_serializer.load(file, true);
    } catch (const util::Exception& exception) {
        Log::singleton() << Log::Error << exception.what() << '\n';
        return;
    }
    // Owns the document on every way out, including a throw from readPlatform. The root and all
    // elements below it belong to the document and must not be kept beyond this call.
    const description::Document document(loaded);
    const DOMElement* root = document->getDocumentElement();
    const util::XmlString id = xml::attribute(root, "pt:id");
    // Decided before readPlatform runs, so a description of another platform may lack required
    // elements without raising an exception.
    if (!(id == acceptedPlatform))
        return;
    const std::shared_ptr<Platform> platform = Platform::create(id, file.parent_path());
    readPlatform(root, *platform);
    // Registration precedes the announcement, so an observer can already look up the identifier it
    // receives.
    if (addPlatform(platform->getId(), id, platform))
        notify(orvogen::observer::DataRole::RegistryEntryAdded, this, zeb::core::variant::Variant(id));
    else
        Log::singleton() << Log::Warning << "Could not register platform " << util::inQuotes(id.toStdString())
                         << " : duplicate ID." << '\n';
}

void PlatformRegistry::readPlatform(const DOMElement* root, Platform& platform) const {
    // The lists under pt:files and pt:paths must be present but may be empty.
    const DOMElement* files = description::part(root, "pt:files", true);
    for (const DOMElement* toolchain :
         xml::childElements(description::part(files, "pt:toolchains", true), "pt:tc"))
        platform.addToolchain(xml::attribute(toolchain, "pt:id"));
    loadTemplates(description::part(files, "pt:templates", true), platform);
    loadPaths(description::part(files, "pt:libraries", true), "pt:lib", platform, &Platform::addLibrary);
    loadPaths(description::part(files, "pt:sources", true), "pt:src", platform, &Platform::addSource);
    loadPaths(description::part(files, "pt:headers", true), "pt:hdr", platform, &Platform::addHeader);
    const DOMElement* paths = description::part(root, "pt:paths", true);
    loadPaths(description::part(paths, "pt:ldpaths", true), "pt:ldpath", platform, &Platform::addLdPath);
    loadPaths(description::part(paths, "pt:inclpaths", true), "pt:inclpath", platform,
              &Platform::addInclPath);
    // An absent optional element gives null here, and the platform's map stays empty.
    if (const DOMElement* frequencies = description::part(root, "pt:clockFrequencies", false)) {
        for (const DOMElement* frequency : xml::childElements(frequencies, "pt:clockFrequency"))
            platform.setClockFrequency(xml::attribute(frequency, "pt:value"),
                                       xml::attribute(frequency, "pt:string"));
    }
    if (const DOMElement* defines = description::part(root, "pt:defines", false)) {
        for (const DOMElement* define : xml::childElements(defines, "pt:define"))
            platform.setDefine(xml::attribute(define, "pt:name"), xml::attribute(define, "pt:value"));
    }
}

void PlatformRegistry::loadTemplates(const DOMElement* list, Platform& platform) const {
    // Only the template file gets a base; the destination is stored without one.
    for (const DOMElement* item : xml::childElements(list, "pt:tmpl"))
        platform.addTemplate(getPath(item, platform), xml::attribute(item, "path:dest").toStdString());
}

// The member pointer selects the receiving list, so one loop serves libraries, sources, headers
// and both kinds of search path.
void PlatformRegistry::loadPaths(const DOMElement* list, const char* item, Platform& platform,
                                 void (Platform::*add)(const std::filesystem::path&)) const {
    for (const DOMElement* element : xml::childElements(list, item))
        (platform.*add)(getPath(element, platform));
}

// "platform" comes first, so a base path registered under that name is never used.
std::filesystem::path PlatformRegistry::getPath(const DOMElement* item, const Platform& platform) const {
    const std::filesystem::path path = xml::attribute(item, "path:path").toStdString();
    const util::XmlString base = xml::attribute(item, "path:base");
    if (base == "platform")
        return platform.getDirectory() / path;
    const auto registered = m_basePaths.find(base);
    // With "runtime" registered as "/opt/rt", "src/a.c" becomes "/opt/rt/src/a.c". An absolute
    // path discards the base, as operator/ defines.
    return registered != m_basePaths.end() ? registered->second / path : path;
}

} // namespace orvogen::gen::build
