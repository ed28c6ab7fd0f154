#include "orvogen/sim/DebuggerHandle.h"

namespace orvogen::sim {

namespace {

// The 16-bit entries of the target's program stack that a debugger reads.
constexpr unsigned debuggerStackSize = 4;

} // namespace

std::shared_ptr<DebuggerHandle>
DebuggerHandle::create(const util::XmlString& identifier, const util::KeyValueFilter& environment,
                       const util::Config& config, std::shared_ptr<util::PluginInfo> info,
                       const std::string& settingsGroup, const std::string& symbol, const std::string& kind) {
    return std::shared_ptr<DebuggerHandle>(
        new DebuggerHandle(identifier, environment, config, std::move(info), settingsGroup, symbol, kind));
}

DebuggerHandle::DebuggerHandle(const util::XmlString& identifier, const util::KeyValueFilter& environment,
                               const util::Config& config, std::shared_ptr<util::PluginInfo> info,
                               const std::string& settingsGroup, const std::string& symbol,
                               const std::string& kind)
    : ConfigurablePlugin(identifier, environment, config, std::move(info), settingsGroup, symbol, kind),
      Registrable(identifier) {
    loadPlugin();
}

DebuggerHandle::~DebuggerHandle() = default;

// The widget's refresh (its update) joins here once the debugger widget class
// exists; until then the widget is handed on as the debugger made it.
::plugin::debug::DebuggerWidget* DebuggerHandle::getWidget() {
    return m_object ? m_object->getWidget() : nullptr;
}

void DebuggerHandle::loadPlugin() {
    if (m_interface)
        m_object = m_interface->loadDebugger(m_identifier.toStdString().c_str(), this, debuggerStackSize);
    ConfigurablePlugin::loadPlugin();
}

} // namespace orvogen::sim
