#pragma once

#include "plugin/debug/Debugger.h"
#include "plugin/debug/Interface.h"
#include "util/ConfigurablePlugin.h"
#include "util/Registrable.h"
#include "util/SharedForThisEnabled.h"
#include "util/WidgetPlugin.h"

#include <memory>
#include <string>

namespace util {

// Debugger objects do not derive plugin::plugin::Plugin, so they have no
// remove: they are given back through their virtual destructor, which runs in
// the library that made them.
template <>
inline void Plugin<::plugin::debug::Interface, ::plugin::debug::Debugger, Destroy>::destroyPlugin(Destroy) {
    delete m_object;
}

} // namespace util

namespace orvogen::sim {

// One installed debugger: its plug-in library and the debugger object made
// from it, with the settings of the project it is attached to. A handle exists
// even when its library or object could not be made, so users test
// getDebugger.
class DebuggerHandle : public util::SharedForThisEnabled<DebuggerHandle>,
                       public util::ConfigurablePlugin<::plugin::debug::Interface, ::plugin::debug::Debugger>,
                       public util::WidgetPlugin<::plugin::debug::DebuggerWidget>,
                       public util::Registrable<util::UniqueId<DebuggerHandle>> {
public:
    // Loads the library the descriptor names for `kind`, through its factory
    // `symbol`, and makes the debugger called `identifier`.
    static std::shared_ptr<DebuggerHandle>
    create(const util::XmlString& identifier, const util::KeyValueFilter& environment,
           const util::Config& config, std::shared_ptr<util::PluginInfo> info,
           const std::string& settingsGroup, const std::string& symbol, const std::string& kind);
    ~DebuggerHandle() override;

    ::plugin::debug::Debugger* getDebugger() const { return m_object; }
    ::plugin::debug::DebuggerWidget* getWidget() override;

protected:
    void loadPlugin() override;

private:
    DebuggerHandle(const util::XmlString& identifier, const util::KeyValueFilter& environment,
                   const util::Config& config, std::shared_ptr<util::PluginInfo> info,
                   const std::string& settingsGroup, const std::string& symbol, const std::string& kind);
};

} // namespace orvogen::sim
