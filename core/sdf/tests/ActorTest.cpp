/*
 * Checks what Actor::create makes of an actor type, a variant, a device instance and a name:
 * connectors and state variables, their types and preset values, the naming rules, and the cases
 * that give no actor. Most tests get their actors from the fixture's make(); the refusal and
 * resource tests call Actor::create themselves because they vary its arguments. An actor is then
 * driven from outside, by notifications through the device, writes to variables or a new choice on
 * a type template, and read back. A CapturedLog has to exist before the actor is made, since the
 * expected lines are written during creation.
 */
#include "ActorTestSupport.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/sdf/gen/SDFVisitor.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace actor_testing;
using orvogen::model::TypeTemplate;
using orvogen::model::VariableType;
using orvogen::sdf::Actor;
using orvogen::sdf::ActorVariantAttributes;

class ActorTest : public ActorFixture {};

// Keeps the order of the range and sorts nothing, so the result shows the order in which the actor
// itself lists its connectors.
std::vector<std::string> inputNames(Actor::connector_iterator begin, Actor::connector_iterator end) {
    std::vector<std::string> names;
    for (; begin != end; ++begin)
        names.push_back(Actor::connectorFromIterator(begin)->getVarName());
    return names;
}

TEST_F(ActorTest, HasTheVariablesOfItsTypeInDeclarationAndNameOrder) {
    const auto actor = make(variantOf(gainType, "gain"), "g1");
    ASSERT_TRUE(actor);

    EXPECT_EQ(inputNames(actor->getInConnectorsBegin(), actor->getInConnectorsEnd()),
              (std::vector<std::string>{"a", "b", "gain"}));
    std::vector<std::string> sorted;
    for (auto entry = actor->getInConnectorsSortedBegin(); entry != actor->getInConnectorsSortedEnd();
         ++entry)
        sorted.push_back(Actor::connectorFromIterator(entry)->getVarName());
    EXPECT_EQ(sorted, (std::vector<std::string>{"a", "b", "gain"}));
    // Four is the three inputs plus the output "y"; the two state variables are counted apart.
    EXPECT_EQ(actor->getNumConnectors(), 4u);
    EXPECT_EQ(actor->getNumStateVariables(), 2u);
    EXPECT_EQ(actor->getInConnector("a")->accessMode(), VariableType::ReadWrite);
    EXPECT_EQ(actor->getOutConnector("y")->accessMode(), VariableType::ReadOnly);
    EXPECT_EQ(actor->getStateVariable("count")->accessMode(), VariableType::ReadWrite);
    EXPECT_FALSE(actor->getInConnector("y"));
    EXPECT_FALSE(actor->getOutConnector("a"));
    // The connector asked about belongs to another actor, "g2", and is still found, so the match
    // can't rest on the identity of the object. The next check shows that direction counts: an
    // input is not found among the outputs.
    EXPECT_TRUE(actor->hasInConnector(make(variantOf(gainType, "other"), "g2")->getInConnector("b")));
    EXPECT_FALSE(actor->hasOutConnector(actor->getInConnector("b")));
    EXPECT_EQ(actor->getName(), "g1");
    EXPECT_FALSE(actor->isGuiVisible());
}

// Each actor gets its own copy of the template "T", shared by its variables "a", "b", "y" and
// "memory". One choice of type therefore changes all four together and leaves other actors and the
// declaring type alone.
TEST_F(ActorTest, VariablesOfOneTemplateShareTheActorsOwnCopy) {
    const auto first = make(variantOf(gainType, "gain"), "g1");
    const auto second = make(variantOf(gainType, "gain"), "g2");
    const auto declared = gainType->getType(util::XmlString("T"));

    const auto copy = templateOf(first->getInConnector("a"));
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, declared);
    EXPECT_EQ(templateOf(first->getInConnector("b")), copy);
    EXPECT_EQ(templateOf(first->getOutConnector("y")), copy);
    EXPECT_EQ(templateOf(first->getStateVariable("memory")), copy);
    // The actor's copy is found under the id of the declared template, so code that knows only the
    // actor type can reach the copy.
    EXPECT_EQ(first->getType(declared->getId(true)), copy);
    EXPECT_NE(templateOf(second->getInConnector("a")), copy);
    EXPECT_EQ(first->getInConnector("gain")->getType(), float32);

    ASSERT_TRUE(first->getStateVariable("memory")->canSelectType());
    // Set on the copy of "g1" alone: its "b" and "y" go from int16 to float, while "g2" and the
    // declared template stay at int16.
    copy->setCurrentSpecializationId(float32->getId(true));

    // With false, getXmlId gives the id of the chosen specialization, "float" here, and not that
    // of the template itself.
    EXPECT_EQ(first->getInConnector("b")->getType()->getXmlId(false), "float");
    EXPECT_EQ(first->getOutConnector("y")->getType()->getXmlId(false), "float");
    EXPECT_EQ(second->getInConnector("a")->getType()->getXmlId(false), "int16");
    EXPECT_EQ(declared->getXmlId(false), "int16");
}

TEST_F(ActorTest, AConnectedConnectorPinsItsTemplateForTheWholeActor) {
    const auto actor = make(variantOf(gainType, "gain"), "g1");
    EXPECT_TRUE(actor->getInConnector("a")->canSelectType());
    // "gain" is plain float and "count" plain int16; with no template behind them there is nothing
    // to choose, connected or not.
    EXPECT_FALSE(actor->getInConnector("gain")->canSelectType());
    EXPECT_FALSE(actor->getStateVariable("count")->canSelectType());

    // No edge is added to the graph; telling the connector an edge id is enough to make it count
    // as connected. Because "y" shares "T" with "a" and "memory", those two lose their choice as
    // well, while a new actor keeps it.
    actor->getOutConnector("y")->connect(util::UniqueId<orvogen::SDFedge>());

    EXPECT_FALSE(actor->getInConnector("a")->canSelectType());
    EXPECT_FALSE(actor->getStateVariable("memory")->canSelectType());
    EXPECT_TRUE(make(variantOf(gainType, "gain"), "g2")->getInConnector("a")->canSelectType());
}

// Each flag that is false swaps one argument of Actor::create for one that must lead to a refusal.
struct RefusalCase {
    const char* title;
    bool knownType;
    bool knownVariant;
    bool offered;
};

class ActorRefusalTest : public ActorFixture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ActorRefusalTest, GivesNoActorAndSaysNothing) {
    const auto variant = variantOf(gainType, "gain");
    // The variant is bound to the fixture's device, and this second device has no sub-device to
    // search, so its lookup for the variant ends in null.
    TestDevice elsewhere("Other", project.get());
    // Supplies a real variant id that creation must not accept. Unlike the variants from
    // variantOf(), this descriptor is bound to no device.
    const auto unregistered =
        orvogen::sdf::ActorVariantDescriptor::create(nullptr, nullptr, "loose", gainType->getId(), {}, {});
    // Starts after the variants and devices are set up, so that the check for silence covers the
    // creation alone.
    const sdf_testing::CapturedLog log;

    const auto actor = Actor::create(
        graph, GetParam().knownType ? gainType->getId() : util::UniqueId<orvogen::sdf::ActorType>(), "g",
        GetParam().offered ? &device : &elsewhere,
        GetParam().knownVariant ? variant->getId() : unregistered->getId());

    EXPECT_FALSE(actor);
    EXPECT_TRUE(log.lines().empty());
}

// One condition fails per row, so a wrong result points to one check. The titles become parts of
// test names, for which GoogleTest wants them unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ActorRefusalTest,
                         ::testing::Values(RefusalCase{"UnknownType", false, true, true},
                                           RefusalCase{"UnknownVariant", true, false, true},
                                           RefusalCase{"NotOfferedByTheDevice", true, true, false}),
                         [](const auto& info) { return std::string(info.param.title); });

// The requirements are a list of pairs and not a map, so that a case can name the same resource
// twice.
struct ResourceCase {
    const char* title;
    std::vector<std::pair<const char*, int>> requirements;
    std::map<std::string, int> available;
    bool created;
};

class ActorResourceTest : public ActorFixture, public ::testing::WithParamInterface<ResourceCase> {};

// Refusing only when nothing at all is left would let an actor that needs
// two channels take the last one, and let a variant that names a resource
// twice claim it twice: both over-commit the device.
TEST_P(ActorResourceTest, IsRefusedWhenAnyResourceHasLessLeftThanItNeeds) {
    const auto variant = variantOf(gainType, "PWM Gain");
    // The container has to keep both entries of a repeated name, or the case with "pwm" named
    // twice would need only one channel and pass.
    for (const auto& [resource, quantity] : GetParam().requirements)
        variant->getResourceRequirements().emplace(resource, quantity);
    // The actor is made for "Vesk", but its variant belongs to "Board" below it, so the lookup
    // must go down one level. The expected note names both devices.
    TestDevice top("Vesk", project.get());
    top.subDevice = &device;
    // Only the sub-device gets quantities. Were the top device asked instead, it would report 0 of
    // everything and the case EnoughLeft would be refused.
    device.available = GetParam().available;
    const sdf_testing::CapturedLog log;

    const auto actor = Actor::create(graph, gainType->getId(), "g", &top, variant->getId());

    EXPECT_EQ(static_cast<bool>(actor), GetParam().created);
    // A shortage of resources is reported with a note, whereas the three refusals tested above
    // stay silent.
    if (GetParam().created)
        EXPECT_TRUE(log.lines().empty());
    else
        EXPECT_EQ(log.lines(),
                  std::vector<std::string>{
                      "Note: Unable to create new instance of actor variant \"PWM Gain\", because it "
                      "requires more resources than are currently available (device instance \"Board\", "
                      "toplevel device instance \"Vesk\")!"});
}

// With "pwm" named twice, 1 + 1 = 2 are needed and 1 is left, so the actor is refused although
// each entry alone would fit. With "pwm" and "timer", 1 of 3 "pwm" fits, but "timer" is missing
// from the map and counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActorResourceTest,
    ::testing::Values(ResourceCase{"NoRequirements", {}, {}, true},
                      ResourceCase{"EnoughLeft", {{"pwm", 2}}, {{"pwm", 2}}, true},
                      ResourceCase{"NoneLeft", {{"pwm", 1}}, {{"pwm", 0}}, false},
                      ResourceCase{"LessLeftThanOneActorNeeds", {{"pwm", 2}}, {{"pwm", 1}}, false},
                      ResourceCase{"ANameNamedTwiceNeedsBoth", {{"pwm", 1}, {"pwm", 1}}, {{"pwm", 1}}, false},
                      ResourceCase{
                          "EveryResourceMustSuffice", {{"pwm", 1}, {"timer", 1}}, {{"pwm", 3}}, false},
                      ResourceCase{"UnknownResource", {{"adc", 1}}, {{"pwm", 3}}, false}),
    [](const auto& info) { return std::string(info.param.title); });

// With ALLOWRENAME false, the name passed to make() is ignored and ACTORNAME decides. A variant
// without ACTORNAME gives its actors the name "actor".
TEST_F(ActorTest, AVariantThatFixesNamesNamesItsActorsAndFollowsItsRenames) {
    const auto fixed = variantOf(gainType, "LED");
    fixed->getAttributes()->setBooleanValue(ActorVariantAttributes::ALLOWRENAME, false);
    const auto other = variantOf(gainType, "Other");
    other->getAttributes()->setBooleanValue(ActorVariantAttributes::ALLOWRENAME, false);
    other->getAttributes()->setValue(ActorVariantAttributes::ACTORNAME, "Buzzer");

    const auto led = make(fixed, "whatever");
    const auto buzzer = make(other, "whatever");
    EXPECT_EQ(led->getName(), "actor");
    EXPECT_EQ(buzzer->getName(), "Buzzer");

    fixed->getAttributes()->setValue(ActorVariantAttributes::ACTORNAME, "LED 1");
    // The actor learns of the new name through its device. The variant id in the notification
    // selects who follows it: "led" takes the new name, "buzzer" belongs to the other variant and
    // keeps its own.
    device.notify(DataRole::ActorVariantRenamed, &device, Variant(fixed->getId()));
    EXPECT_EQ(led->getName(), "LED 1");
    EXPECT_EQ(buzzer->getName(), "Buzzer");

    // Fixed names are never entered, so they collide with nothing.
    EXPECT_FALSE(graph->getActorByName("LED 1"));
    EXPECT_FALSE(graph->getActorByName("Buzzer"));
    device.notify(DataRole::ActorVariantRenamed, &device, Variant(other->getId()));
    EXPECT_EQ(buzzer->getName(), "Buzzer");
}

// Creation falls back to "actor" when ACTORNAME is missing, but a rename notification does not: it
// takes over the missing name as an empty one.
TEST_F(ActorTest, AVariantRenameWithoutAnActorNameLeavesTheNameEmpty) {
    const auto fixed = variantOf(gainType, "LED");
    // Set as text here and through setBooleanValue in the test before; both forms must turn
    // renaming off.
    fixed->getAttributes()->setValue(ActorVariantAttributes::ALLOWRENAME, "false");
    const auto led = make(fixed, "whatever");
    device.notify(DataRole::ActorVariantRenamed, &device, Variant(fixed->getId()));
    EXPECT_TRUE(led->getName().isEmpty());
}

TEST_F(ActorTest, ARenameOntoATakenNameIsRefusedAndKeepsTheOldName) {
    const auto variant = variantOf(gainType, "gain");
    const auto first = make(variant, "g1");
    const auto second = make(variant, "g2");
    // A name can collide only with one the graph knows, so both actors have to be added before the
    // rename is tried.
    graph->addActor(first);
    graph->addActor(second);
    Recorder renames;
    graph->registerObserver(DataRole::ActorRenamed, &renames);

    // The refusal has to come before anything changes: afterwards both the actor and the graph's
    // lookup still hold the old names.
    EXPECT_THROW(second->setName("g1"), orvogen::NameIsNotUniqueException);
    EXPECT_EQ(second->getName(), "g2");
    EXPECT_EQ(graph->getActorByName("g1"), first);
    EXPECT_EQ(graph->getActorByName("g2"), second);

    // An actor's own name is no collision, and setting it again is no change. The empty list also
    // proves that the refused rename before it told nobody.
    second->setName("g2");
    EXPECT_TRUE(renames.calls.empty());

    second->setName("g3");
    EXPECT_EQ(second->getName(), "g3");
    EXPECT_FALSE(graph->getActorByName("g2"));
    EXPECT_EQ(graph->getActorByName("g3"), second);
    // Exactly one notification remains from three attempts, the one for "g3".
    EXPECT_EQ(renames.roles(), std::vector<DataRole>{DataRole::ActorRenamed});
}

// An observer that throws on hearing of the rename finds it done: the actor
// bears the new name and the graph knows it under that name alone.
TEST_F(ActorTest, ARenameWhoseObserverThrowsStandsUnderTheNewNameAlone) {
    const auto actor = make(variantOf(gainType, "gain"), "g1");
    graph->addActor(actor);
    // Derives from Recorder for its destructor, which detaches from the graph before this local
    // object goes away.
    struct Refuser : Recorder {
        void on_notify(const DataRole&, ObservableBase*, const Variant&) override {
            throw std::runtime_error("refused");
        }
    } refuser;
    graph->registerObserver(DataRole::ActorRenamed, &refuser);

    EXPECT_THROW(actor->setName("g2"), std::runtime_error);
    EXPECT_EQ(actor->getName(), "g2");
    EXPECT_EQ(graph->getActorByName("g2"), actor);
    EXPECT_FALSE(graph->getActorByName("g1"));
}

TEST_F(ActorTest, PresetValuesAreWrittenInTheirVariablesTypes) {
    // Presets arrive as text and are converted to the type of their variable: "2.5" becomes a
    // float, and "7" an int16 because "T" stands at int16. Names that match no variable cost a
    // warning, not the actor.
    const auto variant = variantOf(gainType, "gain", {{"gain", "2.5"}, {"a", "7"}, {"nope", "1"}},
                                   {{"count", "3"}, {"gone", "x"}});
    const sdf_testing::CapturedLog log;
    const auto actor = make(variant, "g");

    // Asks for the stored type itself, since toFloat() alone could not show whether a conversion
    // took place on reading.
    EXPECT_TRUE(actor->getInConnector("gain")->read().holds<float>());
    EXPECT_EQ(actor->getInConnector("gain")->read().toFloat(), 2.5f);
    EXPECT_TRUE(actor->getInConnector("a")->read().holds<std::int16_t>());
    EXPECT_EQ(actor->getInConnector("a")->read().toInt(), 7);
    EXPECT_EQ(actor->getStateVariable("count")->read().toInt(), 3);
    EXPECT_EQ(
        log.lines(),
        (std::vector<std::string>{
            "Warning: Attempted to initialize non-existing input connector \"nope\" with value \"1\" when "
            "instantiating actor variant type \"gain\"!",
            "Warning: Attempted to initialize non-existing state variable \"gone\" with value \"x\" when "
            "instantiating actor variant type \"gain\"!"}));
}

// A writer or reader block finds its global variable by its own name, "speed", and from then on
// shares its type and value.
TEST_F(ActorTest, AGlobalVariableBlockFollowsTheVariableOfItsName) {
    project->addGlobalVariable("speed", float32);
    const auto speed = project->globalVariableByName("speed");
    speed->write(Variant::fromFloat(1.5f));

    const auto writer = make(variantOf(writerType, "writer"), "speed");
    const auto reader = make(variantOf(readerType, "reader"), "speed");
    // No variable is called "nothing", so this block keeps the int16 that its template "G" starts
    // with.
    const auto unlinked = make(variantOf(writerType, "writer"), "nothing");
    ASSERT_TRUE(writer->isGlobalVariable());
    ASSERT_TRUE(reader->isGlobalVariable());

    const auto input = writer->getInConnector("new_value");
    EXPECT_EQ(input->getType()->getXmlId(false), "float");
    EXPECT_EQ(reader->getOutConnector("value")->getType()->getXmlId(false), "float");
    EXPECT_EQ(unlinked->getInConnector("new_value")->getType()->getXmlId(false), "int16");

    const Variant later = Variant::fromFloat(4.0f);
    speed->write(later);
    // Comparing ids and not numbers shows that the block hands on the very value that was written
    // to the variable.
    EXPECT_EQ(input->read().id(), later.id());
    EXPECT_EQ(reader->getOutConnector("value")->read().id(), later.id());

    // The cast relies on a global variable holding its type as a template, although "speed" was
    // added with plain float. The blocks follow the new choice, and the value 4.0 is then read as
    // 4.
    std::static_pointer_cast<TypeTemplate>(speed->getType())->setCurrentSpecializationId(int16->getId(true));
    EXPECT_EQ(input->getType()->getXmlId(false), "int16");
    EXPECT_EQ(input->read().toInt(), 4);
    // The name alone doesn't make the link: an actor of another type stays ordinary even when it
    // is called "speed".
    EXPECT_FALSE(make(variantOf(gainType, "gain"), "speed")->isGlobalVariable());
}

TEST_F(ActorTest, IdentifiesItselfInASessionByItsName) {
    const auto session = orvogen::gen::session::SerializationIdSession::create();
    const auto unnamed = make(variantOf(gainType, "gain"), "");
    const auto named = make(variantOf(gainType, "gain"), "Gain");
    EXPECT_EQ(unnamed->getIdentifier(*session), "actor_unnamed");
    EXPECT_EQ(named->getIdentifier(*session), "actor_gain");
    // Asking the same session again gives the same identifier, also after another actor was given
    // one in between.
    EXPECT_EQ(unnamed->getIdentifier(*session), "actor_unnamed");
}

// Is both a Generator and an SDFVisitor. acceptGenerator() is handed the Generator side, so it has
// to find the visitor side at run time; "visited" stays null until that succeeds.
class ActorVisitor : public orvoutil::gen::Generator, public orvogen::sdf::gen::SDFVisitor {
public:
    void visitActor(std::shared_ptr<Actor> actor) override { visited = actor; }
    void visitActorTypeSpecialization(std::shared_ptr<orvogen::sdf::ActorTypeSpecialization>) override {}
    void visitModel(std::shared_ptr<orvogen::sdf::Model>) override {}
    void visitSDFGraph(std::shared_ptr<orvogen::sdf::SDFGraph>) override {}
    void visitSDFScheduleNode(std::shared_ptr<orvogen::sdf::SDFScheduleNode>) override {}

    std::shared_ptr<Actor> visited;
};

TEST_F(ActorTest, OnlyAnSDFVisitorIsLetIn) {
    const auto actor = make(variantOf(gainType, "gain"), "g");
    ActorVisitor visitor;
    actor->acceptGenerator(visitor);
    EXPECT_EQ(visitor.visited, actor);

    orvoutil::gen::Generator stranger;
    // Written out instead of using EXPECT_THROW so that the message can be checked too; FAIL()
    // covers the case that nothing is thrown.
    try {
        actor->acceptGenerator(stranger);
        FAIL() << "a stranger was let in";
    } catch (const orvogen::sdf::gen::NoSDFVisitor& refusal) {
        EXPECT_STREQ(refusal.what(), "Generator is not an SDFVisitor!");
    }
}

TEST_F(ActorTest, TheDevicesObserversHearTheActorsVariables) {
    Recorder heard;
    // Registered with the device and not with the actor, so a call arrives only if the actor's
    // variables pass their notifications on to the device's observers.
    device.registerObserver(DataRole::ValueChanged, &heard);
    const auto actor = make(variantOf(gainType, "gain"), "g");
    // Drops whatever creation itself announced, leaving only the write below to be counted.
    heard.calls.clear();

    actor->getStateVariable("count")->write(Variant::fromInt16(5));

    // Has to be an ASSERT, because the next line reads the first call and would run past the end
    // of an empty list. The sender is the variable itself, not the actor or the device that passed
    // it on.
    ASSERT_EQ(heard.roles(), std::vector<DataRole>{DataRole::ValueChanged});
    EXPECT_EQ(heard.calls[0].sender, static_cast<ObservableBase*>(actor->getStateVariable("count").get()));
}

} // namespace
