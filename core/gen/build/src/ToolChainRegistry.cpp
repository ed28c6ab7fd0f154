/*
 * Keeps the loaded tool chains in one shared registry, where they can be found by unique id or XML
 * id, and remembers which one is current. A tool chain enters through registerToolChain, which
 * tells observers about it, and can be selected afterwards. The selection is stored as an id, with
 * nullId standing for no selection.
 */
#include "orvogen/gen/build/ToolChainRegistry.h"

#include "orvoutil/Log.h"
#include "util/InQuotes.h"

#include <vector>

namespace orvogen::gen::build {

using orvoutil::Log;

ToolChainRegistry& ToolChainRegistry::singleton() {
    static ToolChainRegistry registry;
    return registry;
}

ToolChainRegistry::ToolChainRegistry() = default;
ToolChainRegistry::~ToolChainRegistry() = default;

void ToolChainRegistry::init() { singleton().clear(); }

void ToolChainRegistry::done() { singleton().clear(); }

void ToolChainRegistry::clear() {
    // The entries are collected first because remove() changes the container that the iterators
    // walk through. The copied pointers also keep each tool chain alive while its ids are being
    // read for the removal.
    std::vector<std::shared_ptr<ToolChain>> toolChains;
    for (auto entry = getByIdBegin(); entry != getByIdEnd(); ++entry)
        toolChains.push_back(valueFromIterator(entry));
    for (const std::shared_ptr<ToolChain>& toolChain : toolChains)
        remove(toolChain->getId(), toolChain->getXmlId());
}

bool ToolChainRegistry::registerToolChain(const std::shared_ptr<ToolChain>& toolChain) {
    if (!add(toolChain->getId(), toolChain->getXmlId(), toolChain)) {
        Log::singleton() << Log::Warning << "Could not register toolchain "
                         << util::inQuotes(toolChain->getXmlId().toStdString()) << " : duplicate ID." << '\n';
        return false;
    }
    // Sent only after add() has succeeded, so an observer can look up the id it receives.
    notify(orvogen::observer::DataRole::RegistryEntryAdded, this, zeb::core::variant::Variant(toolChain->getXmlId()));
    return true;
}

void ToolChainRegistry::setCurrent(const util::UniqueId<ToolChain>& id) {
    ToolChainRegistry& registry = singleton();
    // An id that is not registered clears the selection instead of keeping the previous one.
    registry.m_current = registry.get(id) ? id : util::UniqueId<ToolChain>::nullId;
}

void ToolChainRegistry::setCurrent(const util::XmlString& xmlId) {
    ToolChainRegistry& registry = singleton();
    const std::shared_ptr<ToolChain> toolChain = registry.get(xmlId);
    registry.m_current = toolChain ? toolChain->getId() : util::UniqueId<ToolChain>::nullId;
}

} // namespace orvogen::gen::build
