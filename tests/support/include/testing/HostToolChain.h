#pragma once

// The board's tool chain identifier with the PC's own gcc, ar and make, for
// tests that build and run generated code on the PC. Its data types map to
// the same C types as on the board.

#include "orvogen/gen/build/ToolChainRegistry.h"
#include "orvogen/model/TypeRegistry.h"
#include "testing/BuildTree.h"
#include "util/XmlSerializer.h"

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace testing_support {

inline std::filesystem::path hostToolChainDirectory() {
    return sourceDir() / "tests/data/toolchains/host";
}

// Registers the host tool chain in place of any tool chain of that identifier
// and makes it current. The type table must be loaded first, since the tool
// chain maps the types it holds (project_file::loadInstalledTables).
inline std::shared_ptr<orvogen::gen::build::ToolChain> useHostToolChain() {
    using orvogen::gen::build::ToolChainRegistry;
    const util::XmlSerializer running;
    if (!orvogen::model::TypeRegistry::singleton().getType(util::XmlString("int8")))
        throw std::logic_error("the host tool chain maps the type table: load it first");
    static const bool searched = [] {
        util::XmlSerializer::addGlobalEntityResolverSearchPath(sourceDir() / "data/schemas");
        return true;
    }();
    (void)searched;
    ToolChainRegistry::init();
    ToolChainRegistry::loadToolChains(hostToolChainDirectory());
    const util::XmlString id("cortex-m3-arm-gcc-TrenvikVesk");
    ToolChainRegistry::setCurrent(id);
    auto toolChain = ToolChainRegistry::singleton().getCurrent();
    if (!toolChain)
        throw std::runtime_error("the host tool chain did not load");
    return toolChain;
}

} // namespace testing_support
