/*
 * Exercises variables and actor variants that are added to a device instance while it is in use.
 * Adding a variant by name returns a list that starts with a descriptor bound to no program and
 * goes on with one bound copy for each program present, and a program announced afterwards gets
 * its copies at that point. Removing a variant returns the same descriptors, which can be inserted
 * again. The tests follow this through the returned lists, the device's table of bound variants,
 * the project's variant registry and the notifications an observer has heard, so the moment at
 * which an observer registers decides what it can see.
 */
#include "DeviceTestSupport.h"
#include "orvogen/Exceptions.h"
#include "orvogen/sdf/ActorTypeSpecializationDescriptor.h"
#include "orvogen/sdf/ActorVariantAttributes.h"
#include "orvogen/sdf/ActorVariantRegistry.h"
#include "testing/HeardNotifications.h"

namespace {

using namespace device_testing;
using orvogen::device::model::DeviceInstance;
using orvogen::device::model::DeviceResource;
using orvogen::device::model::DeviceType;
using orvogen::observer::DataRole;
using orvogen::sdf::ActorTypeSpecializationDescriptor;
using zeb::core::variant::Variant;

// Exception has to be named by the caller, while Call is deduced. An exception of another type is
// not caught here and fails the test, and a call that throws nothing yields a text that matches
// none of the expected messages.
template <class Exception, class Call> std::string messageOf(Call call) {
    try {
        call();
    } catch (const Exception& exception) {
        return exception.what();
    }
    return "no exception";
}

class DynamicVariantsTest : public DeviceTest {
protected:
    // Creates a new type on each call, completes it and only then hands it to the host, which
    // makes the instance. The type starts out hidden, which the test of the use counts relies on.
    std::shared_ptr<DeviceInstance> board(const std::shared_ptr<DeviceType>& module = nullptr) {
        const auto type = DeviceType::create("Board", {}, {});
        type->setTopLevel(true);
        type->setHidden(true);
        type->setPluginInfo(util::PluginInfo::create());
        // The third argument is the name under which the instance's sub-device is found later, in
        // lower case, unlike the first.
        if (module)
            type->addSubdevice("Module", module, "module");
        return m_host.add(type, "Board");
    }

    // With the default quantity of 0 the variant gets no resource of its own. A test that asks for
    // a quantity can pass a pointer through which it receives the resource created for it.
    DeviceInstance::DescriptorList addVariant(DeviceInstance& device, const char* name, unsigned quantity = 0,
                                              std::shared_ptr<DeviceResource>* resource = nullptr) {
        return device.addDynamicActorVariant(name, "ZEB GmbH Addition", {}, {}, nullptr, true, true, {}, {},
                                             quantity, resource);
    }

    // Compares the descriptor itself and not just its identifier, so a copy registered under the
    // same identifier would not count.
    bool registered(const DeviceInstance::Descriptor& descriptor) const {
        return m_host.project()->actorVariantRegistry()->getType(descriptor->getId()) == descriptor;
    }

    static util::UniqueId<orvogen::sdf::ActorType> castTypeId() {
        return orvogen::sdf::ActorTypeRegistry::singleton()
            .getType(util::XmlString("ZEB GmbH Type Cast"))
            ->getId();
    }

    // Declared first and therefore destroyed last, so the log capture is still in place while the
    // host below is torn down.
    CapturedLog m_quiet;
    util::XmlSerializer m_serializer;
    TestHost m_host;
};

// The type choices of the device type's variants and of a dynamic one go with
// every copy that binds them to a program, also to a program announced later.
TEST_F(DynamicVariantsTest, EveryBoundCopyMakesTheTypeChoicesOfItsVariant) {
    xercesc::DOMDocument* document =
        m_serializer.getDOMImplementation()->createDocument(nullptr, u"root", nullptr);
    const std::shared_ptr<xercesc::DOMDocument> owned(document,
                                                      [](xercesc::DOMDocument* d) { d->release(); });
    // The list is put together by hand as a description would hold it: one md:spec that sets S to
    // int32.
    xercesc::DOMElement* list = document->createElement(u"md:utspec");
    xercesc::DOMElement* spec = document->createElement(u"md:spec");
    spec->setAttribute(u"md:type", u"S");
    spec->setAttribute(u"md:curr", u"int32");
    list->appendChild(spec);
    // One descriptor object serves both the fixed and the dynamic variant, so the checks below can
    // compare pointers.
    const auto choices = ActorTypeSpecializationDescriptor::create(list);

    const auto type = DeviceType::create("Caster", {}, {});
    type->setTopLevel(true);
    type->setPluginInfo(util::PluginInfo::create());
    // The variant must be on the type before the host makes an instance of it, as the instance
    // takes its fixed variants from there.
    type->addActorVariant(orvogen::sdf::ActorVariantDescriptor::create(nullptr, nullptr, "fixed",
                                                                       castTypeId(), {}, {}, choices));
    const auto device = m_host.add(type, "Caster");
    // One program comes before the dynamic variant and one after it, so both ways of binding are
    // covered: by the call that adds the variant and by the announcement of a program.
    const auto first = m_host.addProgram();
    const auto added = device->addDynamicActorVariant("dynamic", "ZEB GmbH Type Cast", {}, {}, choices, true,
                                                      true, {}, {}, 0, nullptr);
    const auto second = m_host.addProgram();
    // The list holds the unbound descriptor and the copy for the first program. The second program
    // did not exist at the time of the call, so its copy is found only in the device's table.
    ASSERT_EQ(added.size(), 2);
    EXPECT_EQ(added[0]->getTypeChoices(), choices);
    EXPECT_EQ(added[1]->getTypeChoices(), choices);
    for (const auto* program : {first, second}) {
        for (const char* name : {"fixed", "dynamic"}) {
            const auto bound = device->boundActorVariants().find({program, util::XmlString(name)});
            ASSERT_NE(bound, device->boundActorVariants().end()) << name;
            EXPECT_EQ(bound->second->getTypeChoices(), choices) << name;
        }
    }
}

TEST_F(DynamicVariantsTest, DynamicInputsAndOutputsAreAddedRemovedAndRenamed) {
    const auto device = board();
    // The two refusals differ: an unknown type gives a null result, while a name already taken
    // raises an exception, even when the requested type is another one.
    ASSERT_TRUE(device->addDynamicVariable("x", "int32", DeviceInstance::Input));
    EXPECT_FALSE(device->addDynamicVariable("y", "nosuch", DeviceInstance::Input));
    EXPECT_EQ(messageOf<orvogen::DeviceInputAlreadyExists>(
                  [&] { device->addDynamicVariable("x", "bool", DeviceInstance::Input); }),
              "Device \"Board\" already has an input interface with name \"x\".");
    // The refused bool variable has not replaced the first one, which is still an int32.
    EXPECT_EQ(device->getInput("x")->getType()->getXmlId(false).toStdString(), "int32");
    EXPECT_EQ(messageOf<orvogen::DeviceOutputDoesNotExist>(
                  [&] { device->removeDynamicVariable("q", DeviceInstance::Output); }),
              "An output interface \"q\" does not exist in device \"Board\".");

    // The value is written before the renaming so that it can be seen to move along: the variable
    // now found as b reads 42, while the one handed back as removed still bears the name x.
    device->getInput("x")->write(Variant(42));
    std::shared_ptr<orvogen::model::Variable> removed;
    std::shared_ptr<orvogen::model::Variable> renamed;
    device->renameDynamicVariable("x", "b", DeviceInstance::Input, &removed, &renamed);
    EXPECT_FALSE(device->getInput("x"));
    EXPECT_EQ(device->getInput("b"), renamed);
    EXPECT_EQ(renamed->read().toInt32(), 42);
    EXPECT_EQ(removed->getVarName(), "x");

    // Added after b but listed before it, so the array is sorted by name and does not follow the
    // order of insertion.
    device->addDynamicVariable("a", "bool", DeviceInstance::Input);
    char** names = nullptr;
    int count = 0;
    device->getInputs(&names, &count);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(names[0], "a");
    EXPECT_STREQ(names[1], "b");
    EXPECT_TRUE(device->hasInput("b"));

    // Removing returns the very object that was added, and inserting it again puts that object
    // back instead of a new variable. This identity is what allows a removal to be undone.
    const auto output = device->addDynamicVariable("o", "float", DeviceInstance::Output);
    EXPECT_EQ(device->removeDynamicVariable("o", DeviceInstance::Output), output);
    device->reinsertDynamicVariable(output, DeviceInstance::Output);
    EXPECT_EQ(device->getOutput("o"), output);
}

TEST_F(DynamicVariantsTest, AVariantIsBoundToEveryProgramAndComesBackWhole) {
    const auto device = board();
    const auto first = m_host.addProgram();
    const auto second = m_host.addProgram();
    testing_support::HeardNotifications notifications;
    device->registerObserver(&notifications);

    const auto added = addVariant(*device, "v");
    // One unbound descriptor and two bound copies, in the order in which the programs were added.
    ASSERT_EQ(added.size(), 3);
    EXPECT_EQ(added[0]->getProgram(), nullptr);
    EXPECT_EQ(added[1]->getProgram(), first);
    EXPECT_EQ(added[2]->getProgram(), second);
    EXPECT_EQ(device->boundActorVariants().find({first, "v"})->second, added[1]);
    // Two notifications for three descriptors: the unbound one is not announced. Each carries the
    // identifier of the bound copy concerned.
    EXPECT_EQ(notifications.roles, (std::vector<DataRole>(2, DataRole::ActorVariantAdded)));
    EXPECT_EQ(notifications.values[0].get<util::UniqueId<orvogen::sdf::ActorVariantDescriptor>>(),
              added[1]->getId());
    EXPECT_TRUE(std::all_of(added.begin(), added.end(), [this](const auto& d) { return registered(d); }));

    const auto removed = device->removeDynamicActorVariant("v");
    ASSERT_EQ(removed.size(), 3);
    // Removal returns the bound copies first and the unbound descriptor last, so with the indices
    // of the added list the order is 1, 2, 0.
    EXPECT_EQ(removed[0], added[1]);
    EXPECT_EQ(removed[1], added[2]);
    EXPECT_EQ(removed[2], added[0]);
    EXPECT_FALSE(device->hasDynamicActorVariant("v"));
    EXPECT_TRUE(device->boundActorVariants().empty());
    EXPECT_TRUE(std::none_of(added.begin(), added.end(), [this](const auto& d) { return registered(d); }));

    // Takes the list just as the removal returned it. The old descriptors themselves go back into
    // the registry, which the pointer comparison in registered() confirms.
    device->reinsertDynamicActorVariant(removed, nullptr);
    EXPECT_TRUE(device->hasDynamicActorVariant("v"));
    EXPECT_EQ(device->boundActorVariants().size(), 2u);
    EXPECT_TRUE(std::all_of(added.begin(), added.end(), [this](const auto& d) { return registered(d); }));
    // The observer was never reset, so its record covers the whole test: two copies added, two
    // removed and two added again.
    const std::vector<DataRole> expected{DataRole::ActorVariantAdded,   DataRole::ActorVariantAdded,
                                         DataRole::ActorVariantRemoved, DataRole::ActorVariantRemoved,
                                         DataRole::ActorVariantAdded,   DataRole::ActorVariantAdded};
    EXPECT_EQ(notifications.roles, expected);

    EXPECT_EQ(messageOf<orvogen::ActorVariantAlreadyExists>([&] { addVariant(*device, "v"); }),
              "Device \"Board\" already has an actor variant with name \"v\".");
    EXPECT_EQ(messageOf<orvogen::ActorVariantDoesNotExist>([&] { device->removeDynamicActorVariant("w"); }),
              "An actor variant \"w\" does not exist in device \"Board\".");
    EXPECT_EQ(messageOf<orvogen::ActorTypeNotRegistered>([&] {
                  device->addDynamicActorVariant("w", "No Such Unit", {}, {}, nullptr, true, true, {}, {}, 0,
                                                 nullptr);
              }),
              "Actor type \"No Such Unit\" could not be found!");
    // The failed lookup of the unit type must not leave a half-added variant behind.
    EXPECT_FALSE(device->hasDynamicActorVariant("w"));
}

TEST_F(DynamicVariantsTest, AProgramAnnouncedLaterGetsBoundCopies) {
    const auto device = board();
    addVariant(*device, "v");
    // Registered after the variant was added, so the single notification expected below can come
    // only from the new program.
    testing_support::HeardNotifications notifications;
    device->registerObserver(&notifications);
    const auto program = m_host.addProgram();
    EXPECT_EQ(notifications.roles, std::vector<DataRole>{DataRole::ActorVariantAdded});
    EXPECT_NE(device->boundActorVariants().find({program, "v"}), device->boundActorVariants().end());
}

TEST_F(DynamicVariantsTest, AVariantWithAQuantityHasItsOwnResource) {
    const auto device = board();
    const auto program = m_host.addProgram();
    std::shared_ptr<DeviceResource> resource;
    const auto added = addVariant(*device, "v", 3, &resource);
    ASSERT_TRUE(resource);
    EXPECT_EQ(resource->getClass().toStdString(), "Dynamic Resource");
    // Tests for a prefix: rfind starting at 0 can match at the start alone. The name must also be
    // longer than the prefix, so something is appended to it.
    EXPECT_EQ(resource->getName().toStdString().rfind("Dynamic Resource", 0), 0u);
    EXPECT_GT(resource->getName().toStdString().size(), std::string("Dynamic Resource").size());
    EXPECT_EQ(resource->getQuantity(), 3);
    // The variant asks for one unit of its resource, so a quantity of 3 allows three uses.
    // Claiming the requirements once takes the remaining quantity from 3 to 2.
    const auto& requirements = added[1]->getResourceRequirements();
    ASSERT_EQ(requirements.size(), 1u);
    EXPECT_EQ(requirements.begin()->first, resource->getName());
    EXPECT_EQ(requirements.begin()->second, 1);

    EXPECT_EQ(device->getRemainingQuantity(added[1]), 3);
    EXPECT_TRUE(device->claimResources(program, requirements));
    EXPECT_EQ(device->getRemainingQuantity(added[1]), 2);
    // The unbound descriptor has no program whose resources could be counted, so it gives 0 with
    // or without a quantity.
    EXPECT_EQ(device->getRemainingQuantity(added[0]), 0);

    const auto free = addVariant(*device, "w");
    // A bound variant without a resource has nothing to run out of, which -1 keeps apart from a
    // used-up resource at 0.
    EXPECT_EQ(device->getRemainingQuantity(free[1]), -1);
    EXPECT_EQ(device->getRemainingQuantity(free[0]), 0);
}

// The name is checked before the resource is counted, so a refused add
// leaves the accounting as it was.
TEST_F(DynamicVariantsTest, ARefusedAddCountsNoResource) {
    const auto device = board();
    const auto program = m_host.addProgram();
    addVariant(*device, "v");
    const auto typeId = orvogen::sdf::ActorTypeRegistry::singleton().getId("ZEB GmbH Addition");
    // A separate descriptor that shares nothing but the name with the variant already there, so
    // the refusal can rest on the name alone.
    const auto twin =
        orvogen::sdf::ActorVariantDescriptor::create(nullptr, device.get(), "v", typeId, {}, {});
    const auto resource = std::make_shared<DeviceResource>("Dynamic Resource", "Twin", 0, 1);
    EXPECT_THROW(device->addDynamicActorVariant(twin, resource), orvogen::ActorVariantAlreadyExists);
    EXPECT_EQ(device->getAvailableQuantity(program, "Twin"), 0);
    EXPECT_EQ(device->getDynamicResourcesBegin(), device->getDynamicResourcesEnd());
}

TEST_F(DynamicVariantsTest, UseCountsLiveOnTheTopLevelInstance) {
    const auto module = DeviceType::create("Module", {}, {});
    module->setHidden(true);
    const auto device = board(module);
    // A plain pointer into the board's table of sub-devices; it stays valid as long as the device
    // is held.
    DeviceInstance* sub = device->subdevices().find("module")->second.get();
    addVariant(*sub, "v");
    // A known variant that is not in use counts 0, while a name the device does not know gives -1.
    EXPECT_EQ(sub->getActorVariantGlobalUseCount("v"), 0);
    EXPECT_EQ(sub->getActorVariantGlobalUseCount("w"), -1);
    EXPECT_TRUE(sub->hidden() && device->hidden());

    testing_support::HeardNotifications notifications;
    // Listens on the board although the counting is asked of the sub-device, and to this one role
    // only, so the number of entries equals the number of changes announced.
    device->registerObserver(DataRole::ActorVariantUseCountChanged, &notifications);
    sub->incrementActorVariantGlobalUseCount("v");
    EXPECT_EQ(device->getActorVariantGlobalUseCount("v"), 1);
    EXPECT_EQ(device->getUseCount(), 1);
    ASSERT_EQ(notifications.roles.size(), 1u);
    using ObservableType = util::observer::Observable<DataRole, Variant>;
    // The recorded sender is the sub-device and not the board that passed the notification on. The
    // cast selects the base class whose address the observer is given, which may differ from that
    // of the whole object.
    EXPECT_EQ(notifications.senders[0], static_cast<ObservableType*>(sub));
    EXPECT_EQ(notifications.values[0].toInt32(), 1);
    // The first use makes both the sub-device and the board above it visible.
    EXPECT_FALSE(sub->hidden() || device->hidden());

    // A variant of a sub-device in use cannot go, though its own table says 0.
    EXPECT_EQ(messageOf<orvogen::ActorVariantIsInUse>([&] { sub->removeDynamicActorVariant("v"); }),
              "Actor variant \"v\" in device \"module\" is still in use.");

    sub->decrementActorVariantGlobalUseCount("v");
    // One decrement more than there were increments: the count stays at 0 and nothing is
    // announced, which leaves two notifications, one for each real change.
    sub->decrementActorVariantGlobalUseCount("v");
    EXPECT_EQ(device->getUseCount(), 0);
    EXPECT_EQ(notifications.roles.size(), 2u);
    // No program was ever added, so the unbound descriptor is the only one to come back.
    EXPECT_EQ(sub->removeDynamicActorVariant("v").size(), 1);
}

TEST_F(DynamicVariantsTest, TheDisplayNameChangesOnEveryCopyOnlyWhenItDiffers) {
    const auto device = board();
    m_host.addProgram();
    const auto added = addVariant(*device, "v");
    testing_support::HeardNotifications notifications;
    device->registerObserver(&notifications);
    // Starts with a text so that finding it empty afterwards proves that the call has written the
    // old display name, which was not set.
    util::XmlString old("unset");
    device->setDynamicActorVariantDisplayName("v", "Vee", &old);
    EXPECT_TRUE(old.isEmpty());
    EXPECT_EQ(added[1]->getGuiInfo().m_name.toStdString(), "Vee");
    // Setting the same name again still reports the old one but announces nothing, so one
    // notification remains for the one bound copy.
    device->setDynamicActorVariantDisplayName("v", "Vee", &old);
    EXPECT_EQ(old.toStdString(), "Vee");
    EXPECT_EQ(notifications.roles, std::vector<DataRole>{DataRole::ActorVariantRenamed});
}

TEST_F(DynamicVariantsTest, TheVariantArraysListTheDynamicVariantsByName) {
    const auto device = board();
    addVariant(*device, "z");
    addVariant(*device, "a");
    EXPECT_TRUE(device->hasActorVariant("z"));
    char** names = nullptr;
    char** types = nullptr;
    int count = -1;
    // Without a place for the count the call leaves the arrays alone, so names is still null.
    device->getActorVariants(&names, &types, nullptr);
    EXPECT_EQ(names, nullptr);
    device->getActorVariants(&names, &types, &count);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(names[0], "a");
    EXPECT_STREQ(names[1], "z");
    EXPECT_STREQ(types[0], "ZEB GmbH Addition");
    // The fallback is an empty string, so a missing attribute would fail the comparison as surely
    // as a wrong one.
    const auto attributes = device->dynamicActorVariants().at("a")->getAttributes();
    EXPECT_EQ(attributes->getValue(orvogen::sdf::ActorVariantAttributes::DISPLAYNAME, ""), "true");
}

} // namespace
