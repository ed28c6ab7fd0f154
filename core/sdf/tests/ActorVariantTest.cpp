/*
 * Checks how variants of block types are registered and found in a project, what they read from
 * XML, and how actors made from them use up a device's resources. A variant's requirements are
 * filled from XML or by hand, and an actor made from it claims them when it enters a graph and
 * gives them back when it leaves. The test device records every claim, free and count change as an
 * event, so the tests can compare whole sequences as well as the final numbers.
 */
#include "ActorTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace actor_testing;
using orvogen::sdf::ActorVariantAttributes;
using orvogen::sdf::ActorVariantDescriptor;
using Requirements = std::vector<std::pair<std::string, int>>;

class ActorVariantTest : public ActorFixture {
protected:
    // Copies the requirements into plain pairs that can be compared with a literal list. Container
    // order and repeated names are kept, so both are part of the comparison.
    static Requirements requirementsOf(const ActorVariantDescriptor& variant) {
        Requirements result;
        for (const auto& [name, quantity] : variant.getResourceRequirements())
            result.emplace_back(name.toStdString(), quantity);
        return result;
    }
};

TEST_F(ActorVariantTest, ABoundVariantEntersItsProjectsRegistryByIdAndIdText) {
    const auto variant = variantOf(gainType, "gain");
    const auto registry = project->actorVariantRegistry();
    EXPECT_EQ(registry->getType(variant->getId()), variant);
    EXPECT_EQ(registry->getType(util::XmlString(variant->getId().value())), variant);
    EXPECT_EQ(variant->getUseCount(), 0);
    EXPECT_EQ(variant->getActorType(), gainType);
    EXPECT_TRUE(variant->getResourceRequirements().empty());

    // With null for its first two arguments the variant exists but is not entered in this
    // project's registry, so looking up its valid id finds nothing.
    const auto unbound = ActorVariantDescriptor::create(nullptr, nullptr, "gain", gainType->getId(), {}, {});
    EXPECT_FALSE(registry->getType(unbound->getId()));
}

TEST_F(ActorVariantTest, AttributesAllowRenamingUntilToldOtherwise) {
    const auto attributes = ActorVariantAttributes::create();
    // Nothing has been read yet, so the default passed in decides the result.
    EXPECT_TRUE(attributes->getBooleanValue(ActorVariantAttributes::ALLOWRENAME, true));

    const ParsedXml xml("<dev:attributes xmlns:dev='urn:dev' xmlns:kv='urn:kv'>"
                        "<kv:item kv:key='Allow-Rename' kv:value='no'/>"
                        "<kv:item kv:key='display-name' kv:value='LED'/></dev:attributes>");
    const auto read = ActorVariantAttributes::create(xml.root());
    // The stored "no" reads as false and must win over the default of true.
    EXPECT_FALSE(read->getBooleanValue(ActorVariantAttributes::ALLOWRENAME, true));
    EXPECT_EQ(read->getValue(ActorVariantAttributes::DISPLAYNAME, ""), "LED");
}

TEST_F(ActorVariantTest, FindsTheFirstVariantOfAProgramTypeAndDevice) {
    // Two variants share the gain type, and the order in which they are made matters: the search
    // without a name below expects this first one.
    const auto gain = variantOf(gainType, "gain");
    const auto fast = variantOf(gainType, "fast gain");
    variantOf(writerType, "writer");
    const auto registry = project->actorVariantRegistry();

    // An empty name accepts any variant of the type, so the first is returned. A given name has to
    // match, which is why "slow gain" finds nothing instead of falling back to `gain`.
    EXPECT_EQ(registry->getAVD(nullptr, gainType->getId(), "", &device), gain);
    EXPECT_EQ(registry->getAVD(nullptr, gainType->getId(), "fast gain", &device), fast);
    EXPECT_FALSE(registry->getAVD(nullptr, gainType->getId(), "slow gain", &device));
    // The device is a condition too: a null one does not stand for any device, so the same search
    // comes back empty.
    EXPECT_FALSE(registry->getAVD(nullptr, gainType->getId(), "", nullptr));
    EXPECT_FALSE(registry->getAVD(nullptr, readerType->getId(), "", &device));
}

// GoogleTest puts the title into the test name, so titles must be unique and made of letters,
// digits and underscores.
struct RequirementCase {
    const char* title;
    const char* content;
    Requirements expected;
};

class ResourceRequirementTest : public ActorVariantTest,
                                public ::testing::WithParamInterface<RequirementCase> {};

TEST_P(ResourceRequirementTest, ReadsEveryResourceWithAQuantityOfOneOrMore) {
    const auto variant = variantOf(gainType, "gain");
    const ParsedXml xml(std::string("<dev:unitRequirements xmlns:dev='urn:dev'>") + GetParam().content +
                        "</dev:unitRequirements>");
    const sdf_testing::CapturedLog log;

    variant->readResourceRequirements("gain", xml.root(), &device);

    EXPECT_EQ(requirementsOf(*variant), GetParam().expected);
    // Entries that are dropped for their quantity leave no trace in the log.
    EXPECT_TRUE(log.lines().empty());
}

// A missing or empty quantity counts as 1. Zero and negative numbers drop the resource, and "many"
// reads as 0 and is dropped likewise. Repeating a name keeps separate entries, 1 and 2 rather than
// a sum of 3, and names come out sorted, so `b` before `a` in the XML yields `a` first.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceRequirementTest,
    ::testing::Values(
        RequirementCase{"QuantityAbsent", "<dev:resource dev:name='pwm'/>", {{"pwm", 1}}},
        RequirementCase{"QuantityEmpty", "<dev:resource dev:name='pwm' dev:quantity=''/>", {{"pwm", 1}}},
        RequirementCase{"QuantityGiven", "<dev:resource dev:name='pwm' dev:quantity='3'/>", {{"pwm", 3}}},
        RequirementCase{"ZeroDropped", "<dev:resource dev:name='pwm' dev:quantity='0'/>", {}},
        RequirementCase{"NegativeDropped", "<dev:resource dev:name='pwm' dev:quantity='-2'/>", {}},
        RequirementCase{"NoNumberReadsZero", "<dev:resource dev:name='pwm' dev:quantity='many'/>", {}},
        RequirementCase{
            "OneNameTwice",
            "<dev:resource dev:name='pwm'/> <dev:other/><dev:resource dev:name='pwm' dev:quantity='2'/>",
            {{"pwm", 1}, {"pwm", 2}}},
        RequirementCase{"EveryChildRead",
                        "<dev:resource dev:name='b'/><dev:resource dev:name='a'/>",
                        {{"a", 1}, {"b", 1}}}),
    [](const auto& info) { return std::string(info.param.title); });

TEST_F(ActorVariantTest, ResourceClassesAreNotSupported) {
    const auto variant = variantOf(gainType, "gain");
    const ParsedXml xml("<dev:unitRequirements xmlns:dev='urn:dev'><dev:resourceclass dev:name='timers'/>"
                        "</dev:unitRequirements>");
    TestDevice described("Board", project.get());
    // Only this device knows where its type was defined. The message names the device instance,
    // its type and the file when that is known, and falls back to the short form for a null device
    // or one without an origin.
    described.origin = orvogen::sdf::ActorDevice::TypeOrigin{"Vesk Board", "/devices/vesk.xml"};
    const sdf_testing::CapturedLog log;

    variant->readResourceRequirements("PWM", xml.root(), nullptr);
    variant->readResourceRequirements("PWM", xml.root(), &device);
    variant->readResourceRequirements("PWM", xml.root(), &described);

    // The warning is the whole effect: a resource class adds no requirement, so the variant
    // remains usable as if it needed nothing.
    EXPECT_TRUE(variant->getResourceRequirements().empty());
    const std::string plain =
        "Warning: The actor variant \"PWM\" requires resource classes, which are not yet implemented!";
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               plain, plain,
                               "Warning: The actor variant \"PWM\", which is needed for device instance "
                               "\"Board\" of type \"Vesk Board\" defined in \"/devices/vesk.xml\", requires "
                               "resource classes, which are not yet implemented!"}));
}

TEST_F(ActorVariantTest, AnActorClaimsItsResourcesWhileInAGraph) {
    const auto variant = variantOf(gainType, "PWM");
    // Each actor needs 2 of the 4 available, so the stock goes from 4 to 2 to 0 as both enter the
    // graph, and back to 2 when one leaves.
    variant->getResourceRequirements().emplace("pwm", 2);
    device.available["pwm"] = 4;
    const auto first = make(variant, "g1");
    const auto second = make(variant, "g2");
    ASSERT_TRUE(first && second);
    // Making an actor claims nothing, so both can be made while the stock is still untouched.
    EXPECT_TRUE(device.events.empty());

    enterGraph(first);
    enterGraph(second);
    EXPECT_EQ(variant->getUseCount(), 2);
    EXPECT_EQ(device.available["pwm"], 0);
    // Making does check the stock, however: with 0 left a third actor is refused with a null
    // result, and it succeeds again once 2 have been returned.
    EXPECT_FALSE(make(variant, "g3"));

    leaveGraph(first);
    EXPECT_EQ(variant->getUseCount(), 1);
    EXPECT_EQ(device.available["pwm"], 2);
    EXPECT_TRUE(make(variant, "g3"));
    // The third actor was made but not entered, so it adds no event.
    EXPECT_EQ(device.events, (std::vector<std::string>{"claim", "increment PWM", "claim", "increment PWM",
                                                       "free", "decrement PWM"}));
}

TEST_F(ActorVariantTest, UnsatisfiedClaimsAndFreesAreLoggedAndCountedAllTheSame) {
    const auto variant = variantOf(gainType, "PWM");
    const auto actor = make(variant, "g");
    // Both answers are set to failure before the actor enters, so that the claim and the frees are
    // all refused.
    device.claimSucceeds = false;
    device.freeSucceeds = false;
    const sdf_testing::CapturedLog log;

    enterGraph(actor);
    // The use count follows the graph and not the outcome of the claim, so it rises to 1 although
    // nothing was claimed.
    EXPECT_EQ(variant->getUseCount(), 1);
    leaveGraph(actor);
    // Leaving a second time still asks the device to free and logs another error, but the use
    // count stops at 0 instead of going negative.
    leaveGraph(actor);

    EXPECT_EQ(variant->getUseCount(), 0);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"Error: Unable to claim resources for actor variant \"PWM\"!",
                                        "Error: Unable to free resources for actor variant \"PWM\"!",
                                        "Error: Unable to free resources for actor variant \"PWM\"!"}));
    EXPECT_EQ(device.events, (std::vector<std::string>{"claim", "increment PWM", "free", "decrement PWM",
                                                       "free", "decrement PWM"}));
}

} // namespace
