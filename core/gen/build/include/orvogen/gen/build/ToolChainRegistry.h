#pragma once

#include "orvogen/gen/build/ToolChain.h"
#include "orvogen/observer/DataRole.h"
#include "util/Registry.h"
#include "util/XmlSerializer.h"
#include "zeb/core/variant/Variant.h"

#include <filesystem>
#include <memory>
#include <xercesc/dom/DOMElement.hpp>

namespace orvogen::gen::build {

// The installed tool chains, by number and by identifier, and which one is
// current: the one whose C types the model's type mapping uses. They are read
// at start-up, after the type table, from the description files ("*.xml")
// below the tool chain directory; each "tc:toolchain" child of a file's root
// describes one, and only "cortex-m3-arm-gcc-TrenvikVesk" is accepted (others
// are passed over in silence). Every registered tool chain is announced
// (RegistryEntryAdded, its identifier). Loading runs in the start-up thread;
// afterwards the registry is only read.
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

    // Reads every description file in the directory and all its
    // sub-directories. A missing directory loads nothing; a description that
    // fails is logged, and the rest of its file is not read.
    static void loadToolChains(const std::filesystem::path& directory);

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
    void loadToolChain(const std::filesystem::path& file);
    void loadToolChain(const xercesc::DOMElement* element, const std::filesystem::path& file);

    util::XmlSerializer m_serializer;

    util::UniqueId<ToolChain> m_current = util::UniqueId<ToolChain>::nullId;
};

} // namespace orvogen::gen::build
