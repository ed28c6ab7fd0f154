#include "util/PluginLoader.h"

#include "orvoutil/Log.h"
#include "util/InQuotes.h"

#include <dlfcn.h>

namespace util {

namespace {

void logError(const std::string& message) {
    orvoutil::Log::singleton() << orvoutil::Log::Error << message << '\n';
}

// A description names a library by its plain name; anything that would make the
// loader leave its search directories is refused.
bool isPlainName(const std::string& name) {
    return name != "." && name != ".." && name.find('/') == std::string::npos;
}

} // namespace

PluginLoader& PluginLoader::singleton() {
    static PluginLoader loader;
    return loader;
}

void PluginLoader::addGlobalSearchPath(const std::filesystem::path& directory) {
    m_searchPaths.push_back(directory);
}

void* PluginLoader::findFactory(const XmlString& symbol, const XmlString& library,
                                const std::filesystem::path& descriptionDirectory,
                                ModuleHandle& module) const {
    if (library.isEmpty()) {
        return nullptr;
    }
    const std::string name = library.toStdString();
    const std::string symbolName = symbol.toStdString();
    if (!isPlainName(name)) {
        logError("Refusing plugin library name " + inQuotes(name) + ": only a plain file name is allowed!");
        return nullptr;
    }
    const std::string fileName = name + ".so";
    orvoutil::Log::singleton() << orvoutil::Log::Verbose << "Loading symbol " << inQuotes(symbolName)
                               << " from " << inQuotes(fileName) << '\n';

    module = nullptr;
    std::list<std::filesystem::path> directories = m_searchPaths;
    // A description read from no file (one embedded in a project) has no
    // directory; an empty one would make the working directory a candidate.
    if (!descriptionDirectory.empty()) {
        directories.push_back(descriptionDirectory);
    }
    bool found = false;
    for (const std::filesystem::path& directory : directories) {
        const std::filesystem::path candidate = directory / fileName;
        // An absolute path, so that dlopen takes exactly this file and never
        // searches the system's library path. A candidate whose status cannot be
        // read (a name too long for the file system, say) is not there.
        std::error_code error;
        const std::filesystem::path file = std::filesystem::absolute(candidate, error);
        if (error || !std::filesystem::exists(file, error)) {
            continue;
        }
        found = true;
        module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const char* reason = dlerror();
            logError("Failed to load " + inQuotes(candidate.string()) + ": " +
                     (reason ? reason : "no error message available"));
            continue;
        }
        if (void* factory = dlsym(module, symbolName.c_str())) {
            return factory;
        }
        logError("Failed to look up symbol " + inQuotes(symbolName) + "!");
    }
    if (!found) {
        logError("Unable to locate shared library " + inQuotes(fileName) + "!");
    }
    return nullptr;
}

} // namespace util
