#pragma once

#include "orvogen/gen/build/ToolChain.h"
#include "orvogen/observer/DataRole.h"
#include "util/Registry.h"
#include "zeb/core/variant/Variant.h"

#include <memory>

namespace orvogen::gen::build {

// The installed tool chains, by number and by identifier, and which one is
// current: the one whose C types the model's type mapping uses. Every
// registered tool chain is announced (RegistryEntryAdded, its identifier).
// Loading runs in the start-up thread; afterwards the registry is only read.
class ToolChainRegistry
    : public util::Registry<util::UniqueId<ToolChain>, std::shared_ptr<ToolChain>>,
      public util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant> {
public:
    static ToolChainRegistry& singleton();
    ToolChainRegistry(const ToolChainRegistry&) = delete;
    ToolChainRegistry& operator=(const ToolChainRegistry&) = delete;
    ~ToolChainRegistry() override;

    // Empty the registry; the current identifier stays.
    static void init();
    static void done();

    // Registers and announces the tool chain; a taken identifier is logged as
    // a warning and the registered one stays. False then.
    bool registerToolChain(const std::shared_ptr<ToolChain>& toolChain);

    // Empty when none is registered under the identifier.
    std::shared_ptr<ToolChain> getToolChain(const util::XmlString& xmlId) const { return get(xmlId); }
    std::shared_ptr<ToolChain> getToolChain(const util::UniqueId<ToolChain>& id) const { return get(id); }

    // Makes the registered tool chain current; an identifier not registered
    // leaves none current.
    static void setCurrent(const util::UniqueId<ToolChain>& id);
    static void setCurrent(const util::XmlString& xmlId);
    // Empty when none is current.
    std::shared_ptr<ToolChain> getCurrent() const { return get(m_current); }

private:
    ToolChainRegistry();
    void clear();

    util::UniqueId<ToolChain> m_current = util::UniqueId<ToolChain>::nullId;
};

} // namespace orvogen::gen::build
