#pragma once

#include "orvogen/observer/DataRole.h"
#include "orvogen/sim/DebuggerHandle.h"
#include "util/Registry.h"
#include "util/XmlSerializer.h"

#include <filesystem>
#include <memory>
#include <set>
#include <xercesc/dom/DOMElement.hpp>

namespace orvogen::sim {

// The installed debuggers, read at start-up from the description files
// ("*.xml") below the debugger directories, by number and by identifier. Each
// "dbg:debugger" child of a description's root names one debugger; only
// "modbus-vesk" is accepted, others are passed over in silence. Every
// registered handle is announced (RegistryEntryAdded, its identifier). Loading
// runs in the start-up thread; afterwards the registry is only read.
class DebuggerRegistry
    : public util::Registry<util::UniqueId<DebuggerHandle>, std::shared_ptr<DebuggerHandle>>,
      public util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant> {
public:
    static DebuggerRegistry& singleton();
    DebuggerRegistry(const DebuggerRegistry&) = delete;
    DebuggerRegistry& operator=(const DebuggerRegistry&) = delete;
    ~DebuggerRegistry() override;

    // Empties the registry, ready to load.
    void init();
    // Empties the registry and forgets the plug-in kinds, releasing the handles.
    void done();

    // Reads every description file in the directory and all its
    // sub-directories, whatever their names. A missing directory loads
    // nothing; a file that fails is logged and the next one read.
    static void loadDebuggers(const std::filesystem::path& directory);

    // Empty when there is none.
    std::shared_ptr<DebuggerHandle> getDebugger(const util::XmlString& identifier) const {
        return get(identifier);
    }
    std::shared_ptr<DebuggerHandle> getDebugger(const util::UniqueId<DebuggerHandle>& id) const {
        return get(id);
    }

private:
    DebuggerRegistry();

    void loadDebugger(const std::filesystem::path& file);
    void loadDebugger(const xercesc::DOMElement* element, const std::filesystem::path& file);
    void clear();

    util::XmlSerializer m_serializer;

    // The plug-in kinds a debugger's plug-in list may name: "debugger".
    static std::set<util::XmlString> s_pluginTypes;
};

} // namespace orvogen::sim
