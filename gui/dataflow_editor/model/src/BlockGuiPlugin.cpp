/*
 * Finds the GUI interface object for a block type and remembers it for the life of the process. A
 * request without type identifier or plug-in info ends before the loader is touched.
 */
#include "BlockGuiPlugin.h"

#include "plugin/gui/Interface.h"
#include "util/PluginLoader.h"

#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace tolvane::sdf::model {

::plugin::gui::Interface* blockGuiPlugin(const util::XmlString& type, const std::shared_ptr<util::PluginInfo>& info) {
    if (type.isEmpty() || !info)
        return nullptr;
    // Libraries are never unloaded, so their interface objects stay valid.
    static std::map<std::pair<std::string, std::filesystem::path>, ::plugin::gui::Interface*> loaded;
    const util::XmlString library = info->getPluginLibraryName(util::XmlString("dialog"));
    // The path is part of the key, so libraries of the same name in two plug-in directories keep
    // separate interfaces, while types that share both share one object.
    const auto key = std::make_pair(library.toStdString(), info->getPath());
    if (const auto found = loaded.find(key); found != loaded.end())
        return found->second;
    util::PluginLoader::ModuleHandle module = nullptr;
    ::plugin::gui::Interface* interface = nullptr;
    util::PluginLoader::singleton().load(util::XmlString("plugguiInterface"), library, info->getPath(), module,
                                         interface);
    if (interface)
        loaded.emplace(key, interface);
    return interface;
}

} // namespace tolvane::sdf::model
