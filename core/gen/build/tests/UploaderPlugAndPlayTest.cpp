/*
 * Plays the part of a board that detects plugged-in modules and reports them to the device type
 * registry. The fixture loads a test uploader, takes the detector it left in the library's probe,
 * and calls it as a plugin would; the tests then compare return values with the notifications
 * heard from the registry. A new device type is built step by step between a begin and an end
 * call, and reaches the registry only at the end. The registry is shared, so the fixture's types
 * are removed afterwards.
 */
#include "BuildTestSupport.h"
#include "orvogen/device/model/DeviceType.h"
#include "orvogen/device/model/DeviceTypeRegistry.h"
#include "orvogen/gen/build/UploaderRegistry.h"
#include "testing/HeardNotifications.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace build_testing;
using orvogen::device::model::DeviceType;
using orvogen::device::model::DeviceTypeRegistry;
using orvogen::gen::build::UploaderRegistry;
using orvogen::observer::DataRole;
using util::XmlString;
using Heard = std::vector<std::pair<DataRole, std::string>>;

// The board's side of module detection: the test uploader's plug-and-play
// base, which reports through the callback the registry's uploader gave it.
// Two module types of the test's own are registered meanwhile; what the
// reports make of them is removed again at the end.
class UploaderPlugAndPlay : public InstalledTablesFirst, public ::testing::Test {
protected:
    UploaderPlugAndPlay() : m_library("uploader_detecting") {
        UploaderRegistry::init();
        m_tree.file("uploader.xml", uploaderDescription(uploaderElement("trenvik-vesk", m_library.name())));
        UploaderRegistry::loadUploaders(m_tree.path());
        // Read after the uploader is loaded, because loading is what connects the detector. Each
        // test first asserts that it is not null.
        m_board = m_library.probe().detector;
        for (const char* id : {"Test Module A", "Test Module B"}) {
            const auto type = DeviceType::create(XmlString(id), {}, {});
            devices().addDeviceType(type->getId(), type->getXmlId(), type);
        }
        // Attached after the two types are added, so that their own additions do not show up in
        // heard().
        devices().registerObserver(&m_heard);
    }
    ~UploaderPlugAndPlay() override {
        UploaderRegistry::init();
        for (const char* id : {"Test Module A", "Test Module B", "Test Pack"}) {
            // Test Pack exists only if a test completed its definition, and a test may have
            // removed others, so each type is looked up before it is removed.
            if (const auto type = devices().getByXmlId(XmlString(id)))
                devices().removeDeviceType(type->getId(), type->getXmlId());
        }
    }

    static DeviceTypeRegistry& devices() { return DeviceTypeRegistry::singleton(); }

    // What the device type registry's observers heard since the last call.
    Heard heard() {
        Heard result;
        // Roles and values are parallel lists: entry i of one belongs to entry i of the other.
        // Clearing them afterwards lets a test check one step at a time.
        for (std::size_t i = 0; i < m_heard.roles.size(); ++i)
            result.emplace_back(m_heard.roles[i], m_heard.values[i].get<XmlString>().toStdString());
        m_heard.clear();
        return result;
    }

    // Declared first and therefore destroyed last, after the other members.
    TestUploaderLibrary m_library;
    testing_support::TemporaryDirectory m_tree;
    testing_support::HeardNotifications m_heard;
    // Not owned here; it points to the detector that the probe handed out.
    plugin::upload::PlugAndPlay* m_board = nullptr;
};

TEST_F(UploaderPlugAndPlay, AnnouncesRegisteredModulesUntilTheyAreRemoved) {
    ASSERT_NE(m_board, nullptr);
    EXPECT_TRUE(m_board->addDeviceDefinition("slot 1", "Test Module A"));
    // Reporting the same module again succeeds and is announced again; an unknown module is
    // refused and stays silent.
    EXPECT_TRUE(m_board->addDeviceDefinition("slot 1", "Test Module A"));
    EXPECT_FALSE(m_board->addDeviceDefinition("slot 2", "Unknown Module"));
    EXPECT_EQ(heard(), (Heard{{DataRole::RegistryEntryChanged, "Test Module A"},
                              {DataRole::RegistryEntryChanged, "Test Module A"}}));

    EXPECT_TRUE(m_board->removeDeviceDefinition("Test Module A"));
    EXPECT_EQ(heard(), (Heard{{DataRole::RegistryEntryRemoved, "Test Module A"}}));
    // Only a module that is currently reported can be removed: the first was just removed, and the
    // second was never reported.
    EXPECT_FALSE(m_board->removeDeviceDefinition("Test Module A"));
    EXPECT_FALSE(m_board->removeDeviceDefinition("Test Module B"));
    EXPECT_TRUE(heard().empty());
    // Removal is announced as a removed entry, yet the type stays registered and can be found.
    EXPECT_TRUE(devices().getByXmlId(XmlString("Test Module A")));
}

TEST_F(UploaderPlugAndPlay, BeginningARegisteredTypeAnnouncesIt) {
    ASSERT_NE(m_board, nullptr);
    // The result is false because a known type needs no definition, not because the report failed:
    // the module is announced, and can be removed again below.
    EXPECT_FALSE(m_board->beginDeviceDefinition("Module", "Test Module A", ""));
    EXPECT_EQ(heard(), (Heard{{DataRole::RegistryEntryChanged, "Test Module A"}}));
    EXPECT_TRUE(m_board->removeDeviceDefinition("Test Module A"));
}

TEST_F(UploaderPlugAndPlay, DefinesANewTypeFromItsModules) {
    ASSERT_NE(m_board, nullptr);
    EXPECT_TRUE(m_board->beginDeviceDefinition("Sensor pack", "Test Pack", "unused"));
    // Only one definition can be open at a time, so this one is refused and leaves the first
    // untouched.
    EXPECT_FALSE(m_board->beginDeviceDefinition("Other", "Test Other", ""));
    // A sibling needs an open sub-device to stand beside, and there is none yet. The unknown
    // module after it is refused without opening one.
    EXPECT_FALSE(m_board->createSiblingDevice("beside", "Test Module A"));
    EXPECT_FALSE(m_board->createSubDevice("slot 1", "Unknown Module"));
    EXPECT_TRUE(m_board->createSubDevice("slot 1", "Test Module A"));
    // The sibling takes the place of the open sub-device instead of nesting in it, so a single
    // endSubDevice() closes the level and the next one is refused.
    EXPECT_TRUE(m_board->createSiblingDevice("slot 2", "Test Module B"));
    EXPECT_TRUE(m_board->endSubDevice());
    EXPECT_FALSE(m_board->endSubDevice());
    EXPECT_TRUE(heard().empty());
    EXPECT_FALSE(devices().getByXmlId(XmlString("Test Pack")));

    // The result is false even though the type is registered, so success shows in the
    // notifications: first the addition, then the announcement of the module.
    EXPECT_FALSE(m_board->endDeviceDefinition());
    EXPECT_EQ(heard(), (Heard{{DataRole::RegistryEntryAdded, "Test Pack"},
                              {DataRole::RegistryEntryChanged, "Test Pack"}}));
    const auto pack = devices().getByXmlId(XmlString("Test Pack"));
    ASSERT_TRUE(pack);
    EXPECT_TRUE(pack->isTopLevel());
    EXPECT_TRUE(pack->isPlugAndPlay());
    EXPECT_EQ(pack->getGuiInfo().m_name, XmlString("Sensor pack"));
    ASSERT_TRUE(pack->getPluginInfo());
    EXPECT_EQ(pack->getPluginInfo()->begin(), pack->getPluginInfo()->end());
    // The modules become children of the registered types' new pack, although both were top
    // entries of the registry before.
    EXPECT_EQ(devices().getByXmlId(XmlString("Test Module A"))->getParent(), pack.get());
    EXPECT_EQ(devices().getByXmlId(XmlString("Test Module B"))->getParent(), pack.get());
    EXPECT_EQ(pack->getSubdevices().size(), 2u);

    // Idle again: a new definition may begin.
    EXPECT_FALSE(m_board->endSubDevice());
    // The pack is a registered type by now, so beginning it again only announces it, as in the
    // test above.
    EXPECT_FALSE(m_board->beginDeviceDefinition("Sensor pack", "Test Pack", ""));
    EXPECT_TRUE(m_board->removeDeviceDefinition("Test Pack"));
}

TEST_F(UploaderPlugAndPlay, ACancelledOrRemovedDefinitionRegistersNothing) {
    ASSERT_NE(m_board, nullptr);
    EXPECT_TRUE(m_board->beginDeviceDefinition("Sensor pack", "Test Pack", ""));
    EXPECT_TRUE(m_board->cancelDeviceDefinition());
    EXPECT_FALSE(m_board->endDeviceDefinition());

    EXPECT_TRUE(m_board->addDeviceDefinition("", "Test Module A"));
    EXPECT_TRUE(m_board->beginDeviceDefinition("Sensor pack", "Test Pack", ""));
    // Removing any module drops the open definition as well, even though Test Module A was not
    // part of it. Ending it then registers nothing.
    EXPECT_TRUE(m_board->removeDeviceDefinition("Test Module A"));
    EXPECT_FALSE(m_board->endDeviceDefinition());

    EXPECT_FALSE(devices().getByXmlId(XmlString("Test Pack")));
    EXPECT_EQ(heard(), (Heard{{DataRole::RegistryEntryChanged, "Test Module A"},
                              {DataRole::RegistryEntryRemoved, "Test Module A"}}));
}

} // namespace
