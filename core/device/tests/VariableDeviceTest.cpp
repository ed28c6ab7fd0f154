/*
 * Checks the device that offers the global variables of a project as reader and writer variants.
 * The tests add, rename and remove variables in the project and then look at the device, which
 * follows these changes without being called. Two views are compared: the device's own variants,
 * found by name, and the copies bound to a program, found by program and name. Resource quantities
 * are counted on the bound copies, so the tests that claim something need a program in the host.
 */
#include "orvogen/device/model/VariableDevice.h"

#include "DeviceTestSupport.h"
#include "orvogen/model/GlobalVariable.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/ActorVariantAttributes.h"
#include "orvogen/sdf/ActorVariantRegistry.h"

namespace {

using namespace device_testing;
using orvogen::device::model::DeviceInstance;
using orvogen::device::model::VariableDevice;
using orvogen::model::GlobalVariable;
using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

class VariableDeviceTest : public DeviceTest {
protected:
    // Tests call this before or after adding variables and programs, and the order matters: a
    // device made late has to pick up what is already there, an early one has to follow later
    // changes.
    std::shared_ptr<DeviceInstance> variables() {
        const auto device = VariableDevice::create(&m_host);
        m_host.devices().addDeviceInstance(device);
        return device;
    }

    // The variable is fetched back by its name, so a name used before has to be removed from the
    // project first if a new variable is wanted.
    std::shared_ptr<GlobalVariable> global(const std::string& name) {
        m_host.project()->addGlobalVariable(name, type("float"));
        return m_host.project()->globalVariableByName(name);
    }

    // Names come in the order in which the device holds them. The expectations compare whole
    // vectors, so they check that order and the absence of further variants as well.
    static std::vector<std::string> variantNames(const DeviceInstance& device) {
        std::vector<std::string> names;
        for (const auto& [name, descriptor] : device.dynamicActorVariants())
            names.push_back(name.toStdString());
        return names;
    }

    static std::string unitOf(const DeviceInstance& device, const std::string& variant) {
        return device.dynamicActorVariants()
            .at(util::XmlString(variant))
            ->getActorType()
            ->getXmlId()
            .toStdString();
    }

    CapturedLog m_quiet;
    TestHost m_host;
};

TEST_F(VariableDeviceTest, EveryGlobalVariableHasAReaderAndAWriter) {
    const auto device = variables();
    EXPECT_EQ(device->instanceName().toStdString(), "Variables");
    EXPECT_FALSE(device->deviceType());
    EXPECT_TRUE(variantNames(*device).empty());

    global("x");
    EXPECT_EQ(variantNames(*device), (std::vector<std::string>{"x reader", "x writer"}));
    EXPECT_EQ(unitOf(*device, "x reader"), "ZEB GmbH Global Variable Reader");
    EXPECT_EQ(unitOf(*device, "x writer"), "ZEB GmbH Global Variable Writer");
    const auto& attributes = device->dynamicActorVariants().at("x reader")->getAttributes();
    // The fallback is an empty string, which differs from both expected values, so a missing
    // attribute fails the test. The actor name is the bare variable name, without the "reader" or
    // "writer" of the variant name.
    EXPECT_EQ(attributes->getValue(orvogen::sdf::ActorVariantAttributes::ALLOWRENAME, ""), "false");
    EXPECT_EQ(attributes->getValue(orvogen::sdf::ActorVariantAttributes::ACTORNAME, ""), "x");
}

TEST_F(VariableDeviceTest, TheVariablesOfAProjectAreServedInNameOrder) {
    // Added as b, then a, so the expected order below cannot come from the order of insertion.
    global("b");
    global("a");
    const auto program = m_host.addProgram();
    const auto device = variables();
    std::vector<std::string> order;
    for (auto entry = m_host.project()->actorVariantRegistry()->getByIdBegin();
         entry != m_host.project()->actorVariantRegistry()->getByIdEnd(); ++entry) {
        // The project's own variable device offers the same variants.
        const bool ours = entry->second->getDeviceInstance() == device.get();
        // The registry also lists the copies bound to the program. Without this check the names
        // would appear once more for that program.
        if (ours && !entry->second->getProgram())
            order.push_back(entry->second->getName().toStdString());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"a reader", "a writer", "b reader", "b writer"}));
    // Made after the program, the device still counts the writers' resources in it.
    const auto writer = device->boundActorVariants().find({program, "a writer"})->second;
    EXPECT_EQ(device->getRemainingQuantity(writer), 1);
}

TEST_F(VariableDeviceTest, VariantsFollowRenameRemovalAndReturn) {
    const auto device = variables();
    const auto program = m_host.addProgram();
    const auto x = global("x");
    // The descriptors are kept from before the rename, so the checks below can tell whether the
    // same objects were updated or new ones took their place.
    const auto reader = device->dynamicActorVariants().at("x reader");
    const auto writer = device->dynamicActorVariants().at("x writer");
    const auto writerCopy = device->boundActorVariants().find({program, "x writer"})->second;

    // One rename has to reach three places: the names under which the device lists its variants,
    // the descriptors themselves with their actor name, and the copy bound to the program.
    x->setVarName("y");
    EXPECT_EQ(variantNames(*device), (std::vector<std::string>{"y reader", "y writer"}));
    EXPECT_EQ(reader->getName().toStdString(), "y reader");
    EXPECT_EQ(writerCopy->getName().toStdString(), "y writer");
    EXPECT_EQ(writer->getAttributes()->getValue(orvogen::sdf::ActorVariantAttributes::ACTORNAME, ""), "y");

    // The test still holds the variable through x, so it outlives its removal and the very same
    // object can be added again below.
    m_host.project()->removeGlobalVariable(x);
    EXPECT_TRUE(variantNames(*device).empty());
    EXPECT_TRUE(device->boundActorVariants().empty());

    m_host.project()->addGlobalVariable(x);
    // The returning variable gets back its earlier descriptors and its earlier copy in the
    // program, under the name y it had when it left. The copy's resource is available again with
    // quantity 1.
    EXPECT_EQ(device->dynamicActorVariants().at("y reader"), reader);
    EXPECT_EQ(device->dynamicActorVariants().at("y writer"), writer);
    EXPECT_EQ(device->boundActorVariants().find({program, "y writer"})->second, writerCopy);
    EXPECT_EQ(device->getRemainingQuantity(writerCopy), 1);

    // A new variable of the same name is another variable.
    m_host.project()->removeGlobalVariable(x);
    global("y");
    // The name matches but the variable object does not, so the old descriptor must not be handed
    // out for it.
    EXPECT_NE(device->dynamicActorVariants().at("y writer"), writer);
}

// A writer's resource of quantity 1 lets one writer block into each program.
TEST_F(VariableDeviceTest, OneWriterPerVariableFitsInEachProgram) {
    const auto device = variables();
    const auto first = m_host.addProgram();
    const auto second = m_host.addProgram();
    global("x");
    // Looks up the writer's copy for the given program. A missing copy is not handled, so variable
    // and program must both exist before the call.
    const auto writerIn = [&](orvogen::sdf::Model* program) {
        return device->boundActorVariants().find({program, "x writer"})->second;
    };
    const auto readerInFirst = device->boundActorVariants().find({first, "x reader"})->second;
    EXPECT_TRUE(device->claimResources(first, writerIn(first)->getResourceRequirements()));
    EXPECT_EQ(device->getRemainingQuantity(writerIn(first)), 0);
    EXPECT_EQ(device->getRemainingQuantity(writerIn(second)), 1);
    // A reader reports -1 instead of a count, and the claimed writer does not change that.
    EXPECT_EQ(device->getRemainingQuantity(readerInFirst), -1);
}

TEST_F(VariableDeviceTest, ATypeChangeKeepsTheUnitTypes) {
    const auto device = variables();
    const auto x = global("x");
    // The notification is sent by hand and x remains a float, so this covers the device's reaction
    // to the announcement alone.
    m_host.project()->notify(DataRole::TypeChanged, m_host.project(), Variant(x));
    EXPECT_EQ(unitOf(*device, "x writer"), "ZEB GmbH Global Variable Writer");
}

} // namespace
