#pragma once

#include "util/XmlString.h"

#include <filesystem>
#include <list>

namespace util {

// The process-wide loader of plug-in libraries. A library NAME is the file NAME.so,
// searched in the global search directories and then in the directory of the
// description that names it. Libraries are never unloaded. Search directories are
// added at start-up, before plug-ins are loaded; the loader has no lock.
class PluginLoader {
public:
    using ModuleHandle = void*;

    static PluginLoader& singleton();

    void init() {}
    void done() {}

    void addGlobalSearchPath(const std::filesystem::path& directory);

    // Binds the library's factory `symbol` and lets it fill `interface`; on any
    // failure (logged) `interface` stays null.
    template <class InterfaceType>
    void load(const XmlString& symbol, const XmlString& library,
              const std::filesystem::path& descriptionDirectory, ModuleHandle& module,
              InterfaceType*& interface) {
        interface = nullptr;
        if (void* factory = findFactory(symbol, library, descriptionDirectory, module)) {
            reinterpret_cast<int (*)(InterfaceType**)>(factory)(&interface);
        }
    }

private:
    PluginLoader() = default;

    // The address of the factory of the first candidate that loads and exports it.
    void* findFactory(const XmlString& symbol, const XmlString& library,
                      const std::filesystem::path& descriptionDirectory, ModuleHandle& module) const;

    std::list<std::filesystem::path> m_searchPaths;
};

} // namespace util
