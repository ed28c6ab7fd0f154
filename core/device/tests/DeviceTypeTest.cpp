/*
 * Checks the behaviour of device types that are put together in code rather than loaded from XML.
 * A test creates types, adds variables, resources or sub-devices, and looks at the result directly
 * or after resolving references. A sub-device added without a type is an open entry; resolving
 * fills it from a registry, so the wanted type must be registered first. The later tests cover
 * references that would form a circle, the visitor interface used by generators, and which parts a
 * clone copies or shares.
 */
#include "DeviceTestSupport.h"
#include "orvogen/Exceptions.h"
#include "orvogen/device/gen/DeviceTypeVisitor.h"
#include "orvogen/device/model/DeviceTypeRegistry.h"
#include "orvogen/sdf/ActorVariantDescriptor.h"
#include "orvoutil/gen/Generator.h"

namespace {

using namespace device_testing;
using orvogen::device::model::DeviceType;
using orvogen::device::model::DeviceTypeActorVariants;
using orvogen::device::model::DeviceTypeRegistry;
using orvogen::device::model::DeviceTypeSubdevices;
using AddVariable = std::shared_ptr<orvogen::model::VariableType> (DeviceType::*)(
    const std::string&, const std::shared_ptr<orvogen::model::Type>&);

class DeviceTypeTest : public DeviceTest {
protected:
    // The directory given here is the one that appears in the messages about unresolved
    // references, so the expected texts below contain "/devices".
    static std::shared_ptr<DeviceType> make(const std::string& id) {
        return DeviceType::create(util::XmlString(id), "/devices", "t.xml");
    }
};

TEST_F(DeviceTypeTest, TheFourKindsOfVariablesShareOneNameSpace) {
    // The four methods have the same signature, so member pointers let two nested loops try all 16
    // ordered pairs, including the same kind twice.
    const AddVariable adders[] = {&DeviceType::addInput, &DeviceType::addOutput, &DeviceType::addStateVar,
                                  &DeviceType::addConfigVar};
    for (AddVariable first : adders) {
        for (AddVariable second : adders) {
            // A new device for each pair, since the name "x" would otherwise still be taken from
            // the pair before.
            const auto device = make("T");
            ASSERT_TRUE(((*device).*first)("x", type("bool")));
            // The second declaration has another data type and is refused all the same: only the
            // name counts. Refusal shows as a null pointer, not as an exception.
            EXPECT_FALSE(((*device).*second)("x", type("float")));
            EXPECT_TRUE(device->hasVariable("x"));
        }
    }
    const auto device = make("T");
    const auto declaration = device->addInput("x", type("int32"));
    EXPECT_EQ(declaration->m_accessMode, orvogen::model::VariableType::ReadWrite);
    EXPECT_FALSE(declaration->m_hidden);
    EXPECT_EQ(device->getInput("x"), declaration);
    // The name is reserved across all four kinds, but a lookup finds the variable only under the
    // kind it was added as.
    EXPECT_FALSE(device->getOutput("x"));
}

TEST_F(DeviceTypeTest, AVariantOfTheSameNameAndProgramReplacesTheEarlierOne) {
    const auto device = make("T");
    const auto typeId = orvogen::sdf::ActorTypeRegistry::singleton().getId("ZEB GmbH Addition");
    // Both descriptors agree in name, actor type and program and differ only as objects, so the
    // pointer comparison at the end tells which one was kept.
    const auto first = orvogen::sdf::ActorVariantDescriptor::create(nullptr, nullptr, "v", typeId, {}, {});
    const auto second = orvogen::sdf::ActorVariantDescriptor::create(nullptr, nullptr, "v", typeId, {}, {});
    device->addActorVariant(first);
    device->addActorVariant(second);
    ASSERT_EQ(device->getActorVariants().size(), 1u);
    EXPECT_EQ(device->getActorVariants().begin()->second, second);
}

TEST_F(DeviceTypeTest, ASubdeviceEntryIsOverwrittenInPlaceAndItsTypeGetsTheParent) {
    const auto device = make("T");
    const auto a = make("A");
    const auto b = make("B");
    // The arguments are the id of the wanted type, the type itself or null for an open entry, and
    // the instance name. The instance name is the key, so the third call replaces the entry of the
    // first although the type id differs.
    device->addSubdevice("A", a, "first");
    device->addSubdevice("B", nullptr, "second");
    device->addSubdevice("B", b, "first");
    const DeviceTypeSubdevices& entries = device->getSubdevices();
    std::vector<std::string> order;
    for (auto entry = entries.beginInOrder(); entry != entries.endInOrder(); ++entry)
        order.push_back((*entry)->first.toStdString());
    // An overwritten entry keeps its old place: "first" stays in front of "second" although it was
    // written last.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(DeviceTypeSubdevices::deviceTypeFromIterator(entries.find("first")), b);
    EXPECT_EQ(b->getParent(), device.get());
}

TEST_F(DeviceTypeTest, ATypeWithoutSubdevicesResolvesSilently) {
    DeviceTypeRegistry registry;
    CapturedLog log;
    EXPECT_TRUE(make("T")->resolveSubdeviceReferences(registry));
    // Looks at all lines and not just at warnings and errors, so even a purely informative message
    // would fail the test.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(DeviceTypeTest, ATypeResolvedBelowTwoTypesHasTheLastOneAsParent) {
    DeviceTypeRegistry registry;
    const auto shared = make("Shared");
    const auto first = make("First");
    const auto second = make("Second");
    for (const auto& type : {shared, first, second}) {
        registry.addDeviceType(type->getId(), type->getXmlId(), type);
        // Shared itself is left out, as it would otherwise refer to itself and resolution would
        // fail. The other two get an open entry after they were registered, which works because
        // the registry holds the same objects.
        if (type != shared)
            type->addSubdevice("Shared", nullptr, "s");
    }
    EXPECT_TRUE(registry.resolveDeviceReferences());
    // A type has room for one parent only, so each resolution overwrites the one before. For a
    // type used in several places the parent therefore does not name all of its holders.
    EXPECT_EQ(shared->getParent(), second.get());
}

// A reference that would make a type its own sub-device is refused like an
// unknown one, so resolution and the resource check never run in circles.
TEST_F(DeviceTypeTest, AReferenceThatClosesACycleStaysOpen) {
    DeviceTypeRegistry registry;
    const auto outer = make("Outer");
    const auto inner = make("Inner");
    // The circle is prepared with an open entry, before Inner is attached to Outer. At that moment
    // neither type contains the other, so nothing is refused yet.
    inner->addSubdevice("Outer", nullptr, "back");
    outer->addSubdevice("Inner", inner, "inner");
    // Outer is registered so that the lookup of "Outer" succeeds. The entry then stays open
    // because of the circle and not because the id is unknown.
    registry.addDeviceType(outer->getId(), outer->getXmlId(), outer);
    CapturedLog log;
    // Below a resolved sub-device the open reference is that type's failure.
    EXPECT_TRUE(outer->resolveSubdeviceReferences(registry));
    EXPECT_FALSE(inner->resolveSubdeviceReferences(registry));
    EXPECT_FALSE(inner->getSubdevices().find("back")->second.first);
    // Two messages, one for each call: the first comes from going down through Outer into Inner,
    // the second from resolving Inner directly.
    EXPECT_EQ(linesWith(log,
                        "Unable to resolve subdevice reference \"Outer\" for device \"Inner\" defined in "
                        "\"/devices\"!")
                  .size(),
              2u);
}

struct ContainingCase {
    // Becomes the last part of the test name, where the framework allows only letters, digits and
    // underscores and expects no repeats.
    const char* title;
    // How many types lie between the receiver and the type handed to it.
    int levelsBelow;
};

class ContainingTypeTest : public DeviceTypeTest, public ::testing::WithParamInterface<ContainingCase> {};

// A type handed in directly obeys the rule of references: one that contains
// the receiver (the receiver itself, its child, its grandchild holding it)
// would make the receiver its own sub-device, so the entry stays open.
TEST_P(ContainingTypeTest, IsNotAttachedAndResolutionEnds) {
    const auto receiver = make("Receiver");
    std::shared_ptr<DeviceType> handed = receiver;
    // Each round wraps the current type in a new holder. With 2 levels, Holder1 contains Holder0,
    // which contains Receiver, and Holder1 is handed over; with 0 levels the receiver is handed to
    // itself.
    for (int level = 0; level < GetParam().levelsBelow; ++level) {
        const auto holder = make("Holder" + std::to_string(level));
        holder->addSubdevice(handed->getXmlId(), handed, "below");
        handed = holder;
    }
    const std::string refusal = "Error: Unable to resolve subdevice reference \"" +
                                handed->getXmlId().toStdString() +
                                "\" for device \"Receiver\" defined in \"/devices\"!";
    {
        // The extra block ends this capture before the second one starts, so each of the two steps
        // is checked for exactly one refusal of its own.
        CapturedLog log;
        receiver->addSubdevice(handed->getXmlId(), handed, "loop");
        EXPECT_EQ(log.lines(), std::vector<std::string>{refusal});
    }
    const auto entry = receiver->getSubdevices().find("loop");
    // Must stop the test on failure, because the iterator is dereferenced right after it.
    ASSERT_NE(entry, receiver->getSubdevices().end());
    EXPECT_FALSE(entry->second.first);
    // The entry remembers the id of the refused type, which is what a later resolution searches
    // for.
    EXPECT_EQ(entry->second.second, handed->getXmlId());

    // Resolving against a registry that holds the handed type refuses it again.
    DeviceTypeRegistry registry;
    registry.addDeviceType(handed->getId(), handed->getXmlId(), handed);
    CapturedLog log;
    // The result is not checked because it depends on the case: an open entry on the type itself
    // makes resolution fail, while one further below counts against the lower type only. In each
    // case the walk has to end and the entry has to stay open.
    handed->resolveSubdeviceReferences(registry);
    EXPECT_FALSE(entry->second.first);
    EXPECT_EQ(log.lines(), std::vector<std::string>{refusal});
}

INSTANTIATE_TEST_SUITE_P(Cases, ContainingTypeTest,
                         ::testing::Values(ContainingCase{"Itself", 0}, ContainingCase{"ItsChild", 1},
                                           ContainingCase{"ItsGrandchild", 2}),
                         [](const auto& info) { return std::string(info.param.title); });

// Derives from both interfaces because types accept a plain Generator, and the visit methods
// belong to DeviceTypeVisitor. Each method only notes what it was given, so a test can compare
// identities.
struct TypeVisitor : orvoutil::gen::Generator, orvogen::device::gen::DeviceTypeVisitor {
    void visitDeviceType(const std::shared_ptr<DeviceType>& type) override { visitedType = type; }
    void visitDeviceTypeSubdevices(DeviceTypeSubdevices& subdevices) override {
        visitedSubdevices = &subdevices;
    }
    void visitDeviceTypeActorVariants(DeviceTypeActorVariants& variants) override {
        visitedVariants = &variants;
    }
    std::shared_ptr<DeviceType> visitedType;
    // This and the next pointer refer to containers inside the visited device and do not own them,
    // so they are valid only as long as that device lives.
    DeviceTypeSubdevices* visitedSubdevices = nullptr;
    DeviceTypeActorVariants* visitedVariants = nullptr;
};

TEST_F(DeviceTypeTest, GeneratorsThatAreNoDeviceTypeVisitorsAreRefused) {
    const auto device = make("T");
    TypeVisitor visitor;
    device->acceptGenerator(visitor);
    device->getSubdevices().acceptGenerator(visitor);
    device->getActorVariants().acceptGenerator(visitor);
    EXPECT_EQ(visitor.visitedType, device);
    EXPECT_EQ(visitor.visitedSubdevices, &device->getSubdevices());
    EXPECT_EQ(visitor.visitedVariants, &device->getActorVariants());

    orvoutil::gen::Generator other;
    // The type and its two containers share the Generatable base, so one loop can check that each
    // of them refuses a generator that lacks the visitor interface.
    for (orvoutil::gen::Generatable* generatable : std::initializer_list<orvoutil::gen::Generatable*>{
             device.get(), &device->getSubdevices(), &device->getActorVariants()}) {
        // Written as try and catch so that the text of the exception can be compared too; reaching
        // the line after the call means that nothing was thrown.
        try {
            generatable->acceptGenerator(other);
            ADD_FAILURE() << "no exception";
        } catch (const orvogen::device::gen::NoDeviceTypeVisitor& refusal) {
            EXPECT_STREQ(refusal.what(), "Generator is not a DeviceTypeVisitor!");
        }
    }
}

TEST_F(DeviceTypeTest, ACloneIsADeepCopyUnderTheSameId) {
    const auto original = make("Board");
    original->setTopLevel(true);
    original->setHidden(true);
    original->addResource("pin", "PA0", 3, 2);
    original->addOutput("led", type("bool"))->setDefaultValue(type("bool"), "true");
    original->addInput("button", type("int32"))->m_accessMode = orvogen::model::VariableType::ReadOnly;
    original->addConfigVar("rate", type("float"));
    const auto module = make("Module");
    module->addInput("level", type("uint8"));
    // One sub-device with a type and one open entry, since a clone has to treat them differently:
    // the first is copied along, the second must stay open.
    original->addSubdevice("Module", module, "slot");
    original->addSubdevice("Missing", nullptr, "open");
    original->setPluginInfo(util::PluginInfo::create());
    original->getPluginInfo()->setPluginLibraryName("simulation", "board_sim");
    original->getGuiInfo().m_name = "The board";
    original->addActorVariant(orvogen::sdf::ActorVariantDescriptor::create(
        nullptr, nullptr, "v", orvogen::sdf::ActorTypeRegistry::singleton().getId("ZEB GmbH Addition"), {},
        {}));

    const auto copy = original->clone();
    EXPECT_NE(copy, original);
    // Only the XML id is carried over. The internal id is new, so original and copy can be told
    // apart by it.
    EXPECT_NE(copy->getId(), original->getId());
    EXPECT_EQ(copy->getXmlId(), original->getXmlId());
    EXPECT_EQ(copy->getBasePath(), original->getBasePath());
    EXPECT_EQ(copy->getFileName(), original->getFileName());
    EXPECT_TRUE(copy->isTopLevel());
    EXPECT_TRUE(copy->isHidden());
    EXPECT_FALSE(copy->isAutoConnect());
    ASSERT_EQ(copy->getProvidedResources().size(), 1u);
    // The resources are new objects with equal content, so changing one in the copy leaves the
    // original alone.
    EXPECT_NE(copy->getProvidedResources()[0], original->getProvidedResources()[0]);
    EXPECT_EQ(copy->getProvidedResources()[0]->getKey(), "pinPA0");
    EXPECT_EQ(copy->getProvidedResources()[0]->getAddress(), 3);
    EXPECT_EQ(copy->getProvidedResources()[0]->getQuantity(), 2);
    std::vector<std::string> inputs;
    for (auto entry = copy->inputs().beginInOrder(); entry != copy->inputs().endInOrder(); ++entry)
        inputs.push_back((*entry)->first);
    EXPECT_EQ(inputs, std::vector<std::string>{"button"});
    EXPECT_NE(copy->getOutput("led"), original->getOutput("led"));
    EXPECT_TRUE(copy->getOutput("led")->getDefaultValue().toBool());
    EXPECT_EQ(copy->getInput("button")->m_accessMode, orvogen::model::VariableType::ReadOnly);
    EXPECT_TRUE(copy->getConfigVar("rate"));

    const DeviceTypeSubdevices& entries = copy->getSubdevices();
    std::vector<std::string> order;
    for (auto entry = entries.beginInOrder(); entry != entries.endInOrder(); ++entry)
        order.push_back((*entry)->first.toStdString());
    EXPECT_EQ(order, (std::vector<std::string>{"slot", "open"}));
    const auto slot = DeviceTypeSubdevices::deviceTypeFromIterator(entries.find("slot"));
    ASSERT_TRUE(slot);
    // Cloning goes down into sub-devices: the slot holds a new Module whose parent is the copy.
    // The original Module must keep its old parent, which would be lost if both devices shared it.
    EXPECT_NE(slot, module);
    EXPECT_EQ(slot->getXmlId(), util::XmlString("Module"));
    EXPECT_EQ(slot->getParent(), copy.get());
    EXPECT_EQ(module->getParent(), original.get());
    EXPECT_TRUE(slot->getInput("level"));
    EXPECT_FALSE(DeviceTypeSubdevices::deviceTypeFromIterator(entries.find("open")));
    // The open entry keeps the id it waits for, so the copy can still be resolved later.
    EXPECT_EQ(entries.find("open")->second.second, util::XmlString("Missing"));

    EXPECT_NE(copy->getPluginInfo(), original->getPluginInfo());
    EXPECT_EQ(copy->getPluginInfo()->getPluginLibraryName("simulation"), util::XmlString("board_sim"));
    EXPECT_EQ(copy->getGuiInfo().m_name, util::XmlString("The board"));
    // Here the copy is not deep: both devices point to the same variant descriptor, so a change
    // made through one is visible through the other.
    EXPECT_EQ(copy->getActorVariants().begin()->second, original->getActorVariants().begin()->second);
    EXPECT_TRUE(copy->getPlatforms().empty());
}

} // namespace
