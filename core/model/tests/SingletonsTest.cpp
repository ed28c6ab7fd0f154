/*
 * Checks what program start-up and shut-down do to the process-wide registries, the text
 * transcoder and the map of deprecated type names. Each test calls singletons_init, looks at the
 * shared state and ends with singletons_done. Because that state outlives a single test, the
 * fixture puts the type registry back afterwards.
 */
#include "orvogen/Singletons.h"

#include "orvogen/device/model/DeviceTypeRegistry.h"
#include "orvogen/gen/build/PlatformRegistry.h"
#include "orvogen/gen/build/ToolChainRegistry.h"
#include "orvogen/gen/build/UploaderRegistry.h"
#include "orvogen/model/GlobalVariable.h"
#include "orvogen/model/PrimitiveType.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sim/DebuggerRegistry.h"
#include "testing/HeardNotifications.h"
#include "util/DeprecatedTypeMap.h"
#include "util/XmlString.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using orvogen::model::TypeRegistry;

class SingletonsTest : public ::testing::Test {
protected:
    // The tests end with singletons_done, so the type registry is initialised again here for
    // whatever test runs next in the same process.
    void TearDown() override { TypeRegistry::init(); }

    // A type registered before start-up, as a previous run would leave it.
    void leaveTypeBehind() {
        const auto stale = orvogen::model::PrimitiveType::create("int16", 16, true, "0");
        TypeRegistry::singleton().addType(stale->getId(true), stale->getXmlId(true), stale);
    }
};

TEST_F(SingletonsTest, StartUpEmptiesTheRegistriesAndShutDownEmptiesThemAgain) {
    leaveTypeBehind();
    orvogen::singletons_init(nullptr, "UTF-8");
    EXPECT_EQ(TypeRegistry::singleton().size(), 0u);
    ASSERT_NE(util::XmlString::transcoder(), nullptr);
    // The map is filled at start-up and emptied at shut-down: the old name is replaced here and
    // comes back unchanged further down.
    EXPECT_EQ(util::DeprecatedTypeMap::replaceDeprecatedType("uint8_t"), "uint8");
    // The letters outside ASCII make the round trip depend on a working transcoder.
    EXPECT_EQ(util::XmlString("Grüße").toStdString(), "Grüße");

    const auto int16 = orvogen::model::PrimitiveType::create("int16", 16, true, "0");
    TypeRegistry::singleton().addType(int16->getId(true), int16->getXmlId(true), int16);
    const auto variable = orvogen::model::GlobalVariable::create(
        int16, orvogen::model::VariableType::ReadWrite, "speed", nullptr);
    // Taken before shut-down, so that the last check can show that exactly one shared reference is
    // given up. The variable keeps its own and so its type survives.
    const long heldWithSharedType = variable->getVarType().use_count();

    orvogen::singletons_done();
    EXPECT_EQ(TypeRegistry::singleton().size(), 0u);
    EXPECT_EQ(util::XmlString::transcoder(), nullptr);
    EXPECT_EQ(util::DeprecatedTypeMap::replaceDeprecatedType("uint8_t"), "uint8_t");
    EXPECT_EQ(variable->getVarType().use_count(), heldWithSharedType - 1);
}

TEST_F(SingletonsTest, UnknownEncodingLeavesNoTranscoderAndStartUpGoesOn) {
    leaveTypeBehind();
    orvogen::singletons_init(nullptr, "no-such-encoding");
    EXPECT_EQ(util::XmlString::transcoder(), nullptr);
    EXPECT_EQ(TypeRegistry::singleton().size(), 0u);
    // The deprecated names are still set up, which shows that start-up did not stop at the failed
    // encoding.
    EXPECT_EQ(util::DeprecatedTypeMap::replaceDeprecatedType("int"), "int16");
    orvogen::singletons_done();
}

// The application's splash screen shows every entry a registry announces;
// tool chains and the type table are no entries it shows.
TEST_F(SingletonsTest, TheStartUpObserverHearsEveryRegistryThatAnnouncesItsEntries) {
    testing_support::HeardNotifications heard;
    orvogen::singletons_init(&heard, "UTF-8");
    using Announcer = util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant>;
    const std::vector<Announcer*> heardOnes{&orvogen::sdf::ActorTypeRegistry::singleton(),
                                            &orvogen::device::model::DeviceTypeRegistry::singleton(),
                                            &orvogen::gen::build::PlatformRegistry::singleton(),
                                            &orvogen::gen::build::UploaderRegistry::singleton(),
                                            &orvogen::sim::DebuggerRegistry::singleton()};
    std::vector<Announcer*> registries = heardOnes;
    // Puts the tool chains in third place, among registries that are heard, so the comparison
    // below fails if their notifications get through.
    registries.insert(registries.begin() + 2, &orvogen::gen::build::ToolChainRegistry::singleton());
    for (Announcer* registry : registries) {
        registry->notify(orvogen::observer::DataRole::RegistryEntryAdded, registry,
                         zeb::core::variant::Variant(util::XmlString("entry")));
        registry->notify(orvogen::observer::DataRole::RegistryEntryRemoved, registry,
                         zeb::core::variant::Variant(util::XmlString("entry")));
    }
    // Each registry sends an addition and a removal, but the expected list has it once, so one
    // notification of the two arrives. The order is that of sending.
    EXPECT_EQ(heard.senders, heardOnes);
    orvogen::singletons_done();
}

} // namespace
