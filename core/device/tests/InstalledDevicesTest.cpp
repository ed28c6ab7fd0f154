/*
 * Checks the device descriptions staged by the build, first as plain files against the schema and
 * then as the types a registry makes of them. The second part loads the type table, the unit
 * library and the devices once for the whole suite and keeps what was logged on the way, so the
 * tests share one registry and only read from it. They ask whether the load was silent, whether
 * the expected types exist with the right flags, and whether each requirement can be met within
 * its device.
 */
#include "orvogen/device/model/DeviceTypeRegistry.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/ActorVariantDescriptor.h"
#include "testing/BuildTree.h"
#include "testing/CapturedLog.h"
#include "util/XmlSerializer.h"
#include "util/XmlString.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using orvogen::device::model::DeviceType;
using orvogen::device::model::DeviceTypeActorVariants;
using orvogen::device::model::DeviceTypeRegistry;
using orvogen::device::model::DeviceTypeSubdevices;
using testing_support::CapturedLog;

// These constants are initialised in the order written, and the two below are built from this one,
// so it has to stay first.
const std::filesystem::path dataDirectory = testing_support::stagedDataDir();
const std::filesystem::path devicesDirectory = dataDirectory / "devices";
const std::filesystem::path deviceSchema = dataDirectory / "schemas/device.xsd";

// Whether libxml2's xmllint accepts the file as valid against the schema.
bool xmllintAccepts(const std::filesystem::path& schema, const std::filesystem::path& file) {
    const std::string command =
        "xmllint --noout --schema '" + schema.string() + "' '" + file.string() + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Takes each .xml file at any depth. The number is later compared with that of the registered
// types, so an .xml file in this tree that is not a device description would break that test.
std::vector<std::filesystem::path> installedDescriptions() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(devicesDirectory)) {
        if (entry.is_regular_file() && entry.path().extension() == ".xml")
            files.push_back(entry.path());
    }
    return files;
}

TEST(InstalledDeviceDescriptions, AreValidForAnIndependentValidator) {
    const std::vector<std::filesystem::path> files = installedDescriptions();
    // Guards against an empty or incomplete directory, for which the loop below would pass without
    // checking much. 26 is also the number of identifiers listed in the test of the expected
    // types.
    EXPECT_GE(files.size(), 26u);
    for (const std::filesystem::path& file : files)
        EXPECT_TRUE(xmllintAccepts(deviceSchema, file)) << file;
}

// The one code-generation platform; the registry keeps only the pointer, so
// any address stands in for it.
const util::XmlString boardPlatformId("st-cortex-m3-TrenvikVesk");
char boardPlatformMarker;
orvogen::gen::build::Platform* boardPlatform() {
    return reinterpret_cast<orvogen::gen::build::Platform*>(&boardPlatformMarker);
}

// The installed type table, unit library and device directory, loaded once,
// as the application loads them at start-up.
class InstalledDevices : public ::testing::Test {
protected:
    // The order matters: the schema path is set before a serializer is made, and types come before
    // units and units before devices, since each step refers to the one before. The done() calls
    // clear what an earlier suite in the same process may have loaded.
    static void SetUpTestSuite() {
        util::XmlSerializer::addGlobalEntityResolverSearchPath(dataDirectory / "schemas");
        s_serializer = std::make_unique<util::XmlSerializer>();
        orvogen::model::TypeRegistry::done();
        orvogen::model::TypeRegistry::loadTypes(dataDirectory / "config/types.xml");
        orvogen::sdf::ActorTypeRegistry::singleton().done();
        orvogen::sdf::ActorTypeRegistry::singleton().loadActorTypes(dataDirectory / "units");
        s_registry = std::make_unique<DeviceTypeRegistry>();
        // Has to be set before the devices are loaded, because the platform named by a description
        // is looked up during the load. Other identifiers give null.
        s_registry->setPlatformLookup(
            [](const util::XmlString& id) { return id == boardPlatformId ? boardPlatform() : nullptr; });
        // The capture starts right before the devices are loaded, so the record leaves out
        // messages from the steps above. It ends with this function, hence the copy into a static
        // member.
        const CapturedLog log;
        s_registry->loadDeviceTypes(devicesDirectory);
        s_complaints = log.complaints();
    }

    // Goes backwards through the set-up: the device types are dropped before the unit and type
    // tables they refer to.
    static void TearDownTestSuite() {
        s_registry.reset();
        orvogen::sdf::ActorTypeRegistry::singleton().done();
        orvogen::model::TypeRegistry::done();
        s_serializer.reset();
    }

    static std::shared_ptr<DeviceType> type(const std::string& id) {
        return s_registry->getByXmlId(util::XmlString(id));
    }

    // The type and every type below it, depth first.
    static std::vector<const DeviceType*> tree(const DeviceType& top) {
        std::vector<const DeviceType*> types{&top};
        const DeviceTypeSubdevices& subdevices = top.getSubdevices();
        for (auto entry = subdevices.begin(); entry != subdevices.end(); ++entry) {
            if (const auto& subdevice = DeviceTypeSubdevices::deviceTypeFromIterator(entry)) {
                const std::vector<const DeviceType*> below = tree(*subdevice);
                types.insert(types.end(), below.begin(), below.end());
            }
        }
        return types;
    }

    static std::unique_ptr<util::XmlSerializer> s_serializer;
    static std::unique_ptr<DeviceTypeRegistry> s_registry;
    static std::vector<std::string> s_complaints;
};

std::unique_ptr<util::XmlSerializer> InstalledDevices::s_serializer;
std::unique_ptr<DeviceTypeRegistry> InstalledDevices::s_registry;
std::vector<std::string> InstalledDevices::s_complaints;

// Every description registers, every reference resolves, every block's unit
// type is installed, no two modules share a resource and the board's platform
// is found: each of these would otherwise be logged.
TEST_F(InstalledDevices, LoadWithoutAnyWarning) {
    // The lines are joined into one string so that a failure prints each complaint and not merely
    // their number.
    std::string complaints;
    for (const std::string& line : s_complaints)
        complaints += line + "\n";
    EXPECT_EQ(complaints, "");
    // Catches a description that was dropped without a word in the log: there must be as many
    // types as files.
    EXPECT_EQ(s_registry->typesById().size(), installedDescriptions().size());
}

// The uploader announces what the board reports by these ids; a new project and
// code generation ask for the others. Only the board may be top-level: for any
// other reported type the GUI unhides the board's sub-devices of that type.
TEST_F(InstalledDevices, EveryTypeTheSystemAsksForIsInstalled) {
    const struct {
        const char* id;
        bool topLevel;
        bool hidden;
    } expected[] = {
        {"Trenvik Vesk", true, false},
        {"Trenvik Vesk Lumbrel Vesk", false, true},
        {"Trenvik Quennel", false, true},
        {"Trenvik Quennel Analog I/O Channel 1 V2 On Stack 1", false, true},
        {"Trenvik Quennel Analog I/O Channel 1 V2 On Stack 2", false, true},
        {"Trenvik Quennel Analog I/O Channel 2 V2 On Stack 1", false, true},
        {"Trenvik Quennel Analog I/O Channel 2 V2 On Stack 2", false, true},
        {"Trenvik Quennel Analog I/O 10V Channel 1 V1 On Stack 1", false, true},
        {"Trenvik Quennel Analog I/O 10V Channel 1 V1 On Stack 2", false, true},
        {"Trenvik Quennel Analog I/O 10V Channel 2 V1 On Stack 1", false, true},
        {"Trenvik Quennel Analog I/O 10V Channel 2 V1 On Stack 2", false, true},
        {"Trenvik Quennel Digital I/O Channel 1 V2 On Stack 1", false, true},
        {"Trenvik Quennel Digital I/O Channel 1 V2 On Stack 2", false, true},
        {"Trenvik Quennel Digital I/O Channel 2 V2 On Stack 1", false, true},
        {"Trenvik Quennel Digital I/O Channel 2 V2 On Stack 2", false, true},
        {"Trenvik Quennel Digital I/O 24V Channel 1 V1 On Stack 1", false, true},
        {"Trenvik Quennel Digital I/O 24V Channel 1 V1 On Stack 2", false, true},
        {"Trenvik Quennel Digital I/O 24V Channel 2 V1 On Stack 1", false, true},
        {"Trenvik Quennel Digital I/O 24V Channel 2 V1 On Stack 2", false, true},
        {"Trenvik Quennel Inductive Load Driver Channel 1 V1 On Stack 1", false, true},
        {"Trenvik Quennel Inductive Load Driver Channel 1 V1 On Stack 2", false, true},
        {"Trenvik Quennel Inductive Load Driver Channel 2 V1 On Stack 1", false, true},
        {"Trenvik Quennel Inductive Load Driver Channel 2 V1 On Stack 2", false, true},
        {"Generic", true, false},
        {"MyFuncBlocks", true, false},
        {"Modbus Communication", true, false},
    };
    // The comparison further down is by address, so a listed type must be the same object that the
    // board's references were resolved to, not an equal one.
    const std::vector<const DeviceType*> board = tree(*type("Trenvik Vesk"));
    for (const auto& entry : expected) {
        const std::shared_ptr<DeviceType> found = type(entry.id);
        ASSERT_TRUE(found) << entry.id;
        EXPECT_EQ(found->isTopLevel(), entry.topLevel) << entry.id;
        EXPECT_EQ(found->isHidden(), entry.hidden) << entry.id;
        // Types that are not top-level can be reached only through a device that contains them, so
        // each of these has to occur somewhere in the board's tree.
        if (!entry.topLevel) {
            EXPECT_NE(std::find(board.begin(), board.end(), found.get()), board.end())
                << entry.id << " is not below the board";
        }
    }
}

// A requirement that no resource of the device's tree meets leaves its block
// unavailable for good, and the loader does not notice.
TEST_F(InstalledDevices, EveryRequirementNamesAResourceOfItsDeviceTree) {
    for (const std::shared_ptr<DeviceType>& top : s_registry->typesByXmlId()) {
        // Other types are covered as members of the trees they belong to, where the resources of
        // their surroundings count as well.
        if (!top->isTopLevel())
            continue;
        const std::vector<const DeviceType*> types = tree(*top);
        // Names are collected from the whole tree before any requirement is looked at, since a
        // block in a sub-device may need a resource that its parent or a sibling later in the list
        // provides.
        std::set<util::XmlString> provided;
        for (const DeviceType* member : types) {
            for (const auto& resource : member->getProvidedResources())
                provided.insert(resource->getName());
        }
        for (const DeviceType* member : types) {
            const DeviceTypeActorVariants& variants = member->getActorVariants();
            for (auto variant = variants.begin(); variant != variants.end(); ++variant) {
                for (const auto& requirement :
                     DeviceTypeActorVariants::descriptorFromIterator(variant)->getResourceRequirements())
                    EXPECT_TRUE(provided.count(requirement.first))
                        << member->getXmlId() << ": " << requirement.first;
            }
        }
    }
}

} // namespace
