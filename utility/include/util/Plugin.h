#pragma once

#include "util/PluginInfo.h"
#include "util/PluginLoader.h"
#include "util/XmlString.h"

#include <memory>
#include <string>

namespace util {

// Release policies of a Plugin holder: Destroy gives the plug-in object back to its
// library; NoDestroy leaves it alone (a widget, which its Qt parent destroys).
struct Destroy {};
struct NoDestroy {};

// Binds the plug-in library that a description names for one kind, and holds the
// library's interface object and the one plug-in object the derived host creates
// through it (in loadPlugin). The interface type offers init() and deinit(), the
// object type remove(), as the plug-in base classes do.
template <class InterfaceType, class ObjectType, class Policy> class Plugin {
public:
    // Loads nothing when the identifier is empty or there is no descriptor.
    Plugin(const XmlString& identifier, std::shared_ptr<PluginInfo> info, const std::string& symbol,
           const std::string& kind)
        : m_identifier(identifier) {
        if (identifier.isEmpty() || !info) {
            return;
        }
        PluginLoader::singleton().load(XmlString(symbol), info->getPluginLibraryName(XmlString(kind)),
                                       info->getPath(), m_module, m_interface);
        if (m_interface) {
            m_interface->init();
        }
    }

    // A copy would release the object twice.
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    virtual ~Plugin() {
        if (m_interface) {
            m_interface->deinit();
        }
        destroyPlugin(Policy());
    }

protected:
    // Creates the plug-in object through the interface, when there is one.
    virtual void loadPlugin() = 0;

    PluginLoader::ModuleHandle m_module = nullptr;
    InterfaceType* m_interface = nullptr;
    ObjectType* m_object = nullptr;
    XmlString m_identifier;

private:
    void destroyPlugin(Destroy) {
        if (m_object) {
            m_object->remove();
        }
    }
    void destroyPlugin(NoDestroy) {}
};

} // namespace util
