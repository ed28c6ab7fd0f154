/*
 * Checks the tool chain registry with tool chains made in code instead of read from files. A tool
 * chain maps type IDs to C names and headers, the registry keeps one per identifier, and the types
 * of the type table answer through whichever is current. The current one is chosen by identifier
 * and is shared state, so the fixture resets it after each test.
 */
#include "orvogen/gen/build/ToolChain.h"
#include "orvogen/gen/build/ToolChainRegistry.h"

#include "orvogen/Exceptions.h"
#include "orvogen/model/PrimitiveType.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvoutil/gen/c/CInclude.h"
#include "testing/ProjectFiles.h"

#include <gtest/gtest.h>
#include <iterator>
#include <memory>

namespace {

using orvogen::gen::build::ToolChain;
using orvogen::gen::build::ToolChainRegistry;
using util::XmlString;

// Only the identifier matters to these tests, so every other setting is left empty.
std::shared_ptr<ToolChain> toolChainNamed(const char* id) {
    const XmlString none;
    return ToolChain::create(XmlString(id), none, none, none, none, none, none, none, none, none, none, none);
}

class ToolChainRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The type table has to be filled before a test looks up types such as uint16 by name.
        project_file::loadInstalledTables(project_file::installedData());
        ToolChainRegistry::init();
    }
    void TearDown() override {
        ToolChainRegistry::init();
        ToolChainRegistry::setCurrent(XmlString());
    }
};

TEST_F(ToolChainRegistryTest, TheCurrentToolChainNamesTheCTypesOfTheTypeTable) {
    const auto toolChain = toolChainNamed("cortex-m3-arm-gcc-TrenvikVesk");
    const auto uint16 = orvogen::model::TypeRegistry::singleton().getType(XmlString("uint16"));
    toolChain->setCTypeName(uint16->getId(false), "uint16_t");
    toolChain->addTypeInclude(uint16->getId(false), orvoutil::gen::c::CInclude::create("stdint.h", orvoutil::gen::c::CInclude::AngleBracket));
    ASSERT_TRUE(ToolChainRegistry::singleton().registerToolChain(toolChain));

    ToolChainRegistry::setCurrent(XmlString("cortex-m3-arm-gcc-TrenvikVesk"));
    EXPECT_EQ(ToolChainRegistry::singleton().getCurrent(), toolChain);
    EXPECT_EQ(uint16->getCIdentifier(), "uint16_t");
    EXPECT_EQ(std::distance(uint16->getTypeIncludesBegin(), uint16->getTypeIncludesEnd()), 1);

    // The type exists in the table but this tool chain has no map for it: its name throws, while
    // its headers are an empty range.
    const auto unmapped = orvogen::model::TypeRegistry::singleton().getType(XmlString("float"));
    EXPECT_THROW(unmapped->getCIdentifier(), orvogen::TypeNotMapped);
    EXPECT_EQ(unmapped->getTypeIncludesBegin(), unmapped->getTypeIncludesEnd());

    // An unregistered identifier is accepted here and yields no current tool chain. The same
    // uint16 object that had a C name above now throws, so types ask anew at each call.
    ToolChainRegistry::setCurrent(XmlString("not-installed"));
    EXPECT_EQ(ToolChainRegistry::singleton().getCurrent(), nullptr);
    EXPECT_THROW(uint16->getCIdentifier(), util::Exception);
}

TEST_F(ToolChainRegistryTest, RefusesASecondToolChainOfTheSameIdentifier) {
    const auto first = toolChainNamed("cortex-m3-arm-gcc-TrenvikVesk");
    EXPECT_TRUE(ToolChainRegistry::singleton().registerToolChain(first));
    EXPECT_FALSE(ToolChainRegistry::singleton().registerToolChain(toolChainNamed("cortex-m3-arm-gcc-TrenvikVesk")));
    // Pointers are compared, so this shows that the first object itself was kept.
    EXPECT_EQ(ToolChainRegistry::singleton().getToolChain(XmlString("cortex-m3-arm-gcc-TrenvikVesk")), first);
}

} // namespace
