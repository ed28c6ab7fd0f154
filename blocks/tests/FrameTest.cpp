// What every block library shows the engine, whatever its blocks compute.

#include "Catalogue.h"
#include "Harness.h"

#include <array>
#include <cctype>

namespace blocks::test {
namespace {

class Library : public testing::TestWithParam<BlockType> {};

std::string libraryTypeName(const testing::TestParamInfo<BlockType>& info) {
    return testName(info.param.identifier);
}

TEST_P(Library, HandsOutOneDescribedInterface) {
    const BlockType& type = GetParam();
    plugin::simulation::Interface* interface = loadInterface(type.library);
    ASSERT_NE(interface, nullptr);
    EXPECT_EQ(loadInterface(type.library), interface);

    const plugin::plugin::PluginInfo& info = interface->info();
    EXPECT_EQ(info.vendor(), type.vendor);
    EXPECT_EQ(info.name(), type.infoName);
    EXPECT_EQ(info.description(), "not specified");
    EXPECT_EQ(info.numbers(), (std::array<int, 4>{-1, -1, -1, -1}));
    // One deinit per binding, as the engine does.
    interface->deinit();
    interface->deinit();
}

TEST_P(Library, MakesItsBlockWithItsBehaviour) {
    LoadedBlock block(GetParam().identifier);
    ASSERT_NE(block.unit(), nullptr);
    EXPECT_EQ(block.unit()->behavior(), GetParam().behavior);
}

// Identifiers are compared byte for byte.
TEST_P(Library, MakesNothingForANearIdentifier) {
    const std::string identifier = GetParam().identifier;
    std::string otherCase = identifier;
    char& letter = otherCase[otherCase.find_last_not_of(" 0123456789")];
    letter = static_cast<char>(std::isupper(static_cast<unsigned char>(letter)) ? std::tolower(letter)
                                                                                : std::toupper(letter));
    plugin::simulation::Interface* interface = loadInterface(GetParam().library);
    ASSERT_NE(interface, nullptr);
    Host host;
    plugin::simulation::UnitDelegate delegate(&host);
    auto makesNothing = [&](const std::string& type) {
        plugin::simulation::Unit* unit = interface->loadUnit(type.c_str(), delegate);
        if (unit)
            unit->remove();
        return unit == nullptr;
    };
    for (const std::string& near : {otherCase, identifier + " ", " " + identifier, identifier.substr(1),
                                    identifier.substr(0, identifier.size() - 1), std::string()})
        EXPECT_TRUE(makesNothing(near)) << '"' << near << '"';
    for (const BlockType& other : catalogue())
        if (std::string(other.library) != GetParam().library) {
            EXPECT_TRUE(makesNothing(other.identifier)) << other.identifier;
        }
    plugin::simulation::DeviceDelegate deviceDelegate(nullptr);
    EXPECT_EQ(interface->loadDevice(identifier.c_str(), deviceDelegate, nullptr), nullptr);
    interface->deinit();
}

INSTANTIATE_TEST_SUITE_P(Blocks, Library, testing::ValuesIn(catalogue()), libraryTypeName);

} // namespace
} // namespace blocks::test
