#include "ConfigTestSupport.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/gen/session/ConfigurationSession.h"

#include <string>
#include <vector>

namespace {

using namespace config_testing;
using orvogen::sdf::Actor;
using orvogen::sdf::gen::session::ActorTypeSpecializationSession;
using orvogen::sdf::gen::session::ConfigurationSession;

// The specialisation and configuration sessions as the collecting pass and
// the dataflow generator fill them.
class SpecializationSessionTest : public GenerationFixture {
protected:
    // Hold elements first, other and second of int16, other of float, and a
    // stateless constant between them.
    std::shared_ptr<Project> holds() {
        return readProject(typeChoice("hold_int16", "T", "int16") + typeChoice("hold_float", "T", "float"),
                           subprogram("Main", unit("first", "ZEB GmbH Hold Element", "hold_int16") +
                                                  unit("other", "ZEB GmbH Hold Element", "hold_float") +
                                                  unit("constant", "ZEB GmbH Constant") +
                                                  unit("second", "ZEB GmbH Hold Element", "hold_int16")));
    }

    std::shared_ptr<ActorTypeSpecializationSession> collect(const Project& project) {
        const auto model = subprogramOf(project);
        const auto specializations = generation->getActorTypeSpecializationSession(model.get());
        orvogen::sdf::ActiveActorTypeSpecializationGenerator collecting(specializations);
        model->acceptGenerator(collecting);
        return specializations;
    }

    // What the dataflow generator does for each specialisation it writes.
    void configure(const Project& project, const std::shared_ptr<Actor>& actor) {
        orvogen::sdf::ActorConfigurationGenerator configuring(generation, subprogramOf(project));
        actor->getActorTypeSpecialization()->acceptGenerator(configuring);
    }

    static std::vector<std::string> names(const ActorTypeSpecializationSession::ActorContainer& actors) {
        std::vector<std::string> result;
        for (auto place = actors.beginInOrder(); place != actors.endInOrder(); ++place)
            result.push_back((**place)->getName().toStdString());
        return result;
    }

    static std::vector<std::string> includes(const ConfigurationSession& configuration) {
        std::vector<std::string> result;
        for (auto place = configuration.beginInOrder(); place != configuration.endInOrder(); ++place)
            result.push_back((**place)->filename().string());
        return result;
    }

    const std::shared_ptr<CodegenSession> generation = startGeneration(ServiceLevel::none);
};

// Every block makes a specialisation object of its own; blocks with equal
// choices are numbered together, in graph order, whichever object is asked.
TEST_F(SpecializationSessionTest, BlocksWithEqualChoicesAreNumberedTogetherInGraphOrder) {
    const auto project = holds();
    const auto session = collect(*project);
    const auto first = block(*project, "first");
    const auto second = block(*project, "second");
    const auto other = block(*project, "other");

    EXPECT_EQ(std::distance(session->begin(), session->end()), 3);
    EXPECT_EQ(session->getInstanceCount(second->getActorTypeSpecialization()), 2u);
    EXPECT_EQ(session->getInstanceCount(other->getActorTypeSpecialization()), 1u);
    EXPECT_EQ(session->getInstanceIndex(first.get()), 0u);
    EXPECT_EQ(session->getInstanceIndex(second.get()), 1u);
    EXPECT_EQ(session->getInstanceIndex(other.get()), 0u);
    EXPECT_EQ(names(session->getActors(second->getActorTypeSpecialization())),
              (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(session->hasSpecialization(second->getActorTypeSpecialization()));
}

// Whatever order the block types were loaded in: by name, then by the chosen
// types in the order of the type table (int16 before float).
TEST_F(SpecializationSessionTest, SpecializationsAreOrderedByTheNamesOfTheirTypes) {
    const auto project = holds();
    const auto session = collect(*project);
    std::vector<std::string> order;
    for (const auto& [specialization, kinds] : *session)
        order.push_back(specialization->getIdentifier(*generation->getSerializationIdSession(), nullptr));
    EXPECT_EQ(order, (std::vector<std::string>{"zeb_gmbh_constant_float", "zeb_gmbh_hold_element_int16",
                                               "zeb_gmbh_hold_element_float"}));
}

TEST_F(SpecializationSessionTest, EachSubprogramCountsOnItsOwn) {
    const auto project = holds();
    collect(*project);
    const auto specialization = block(*project, "first")->getActorTypeSpecialization();
    const auto elsewhere = generation->getActorTypeSpecializationSession(nullptr);
    EXPECT_FALSE(elsewhere->hasSpecialization(specialization));
    EXPECT_EQ(elsewhere->getInstanceCount(specialization), 0u);
    EXPECT_TRUE(elsewhere->getActors(specialization).empty());
}

TEST_F(SpecializationSessionTest, CalledFunctionsAreRecordedPerSpecialization) {
    const auto project = holds();
    const auto session = collect(*project);
    const auto hold = block(*project, "second")->getActorTypeSpecialization();
    session->markUsed(hold, ActorTypeSpecializationSession::stepFunction);
    session->markUsed(hold, ActorTypeSpecializationSession::startFunction);
    for (const auto& [specialization, kinds] : *session) {
        const std::string& id =
            specialization->getIdentifier(*generation->getSerializationIdSession(), nullptr);
        const ActorTypeSpecializationSession::FunctionKinds called =
            id == "zeb_gmbh_hold_element_int16" ? ActorTypeSpecializationSession::FunctionKinds{0, 1}
                                                : ActorTypeSpecializationSession::FunctionKinds{};
        EXPECT_EQ(kinds, called) << id;
    }
    // A specialisation no block registered is entered by its first call.
    const auto unregistered = generation->getActorTypeSpecializationSession(nullptr);
    unregistered->markUsed(hold, ActorTypeSpecializationSession::stopFunction);
    EXPECT_TRUE(unregistered->hasSpecialization(hold));
}

TEST_F(SpecializationSessionTest, AConfigurationSetHoldsTheStateOfEveryInstanceInGraphOrder) {
    const auto project = holds();
    const auto session = collect(*project);
    const auto first = block(*project, "first");
    const auto second = block(*project, "second");
    const auto constant = block(*project, "constant");
    first->getActorTypeSpecialization()->addInclude(
        CInclude::create("units/primitive/hold.h", CInclude::Quoted));
    constant->getActorTypeSpecialization()->addInclude(
        CInclude::create("units/primitive/constant.h", CInclude::Quoted));
    configure(*project, second);
    configure(*project, constant);
    configure(*project, first);

    const ConfigurationSession& configuration = *session->getConfigurationSession();
    // Each visit brings the includes of the object visited.
    EXPECT_EQ(includes(configuration),
              (std::vector<std::string>{"units/primitive/constant.h", "units/primitive/hold.h"}));
    ASSERT_EQ(configuration.getConfigurationSets().size(), 1u);
    const ConfigurationSession::ConfigurationSet& set = *configuration.getConfigurationSets().begin();
    EXPECT_EQ(set.getName(), "state_zeb_gmbh_hold_element_int16");
    std::vector<unsigned> indices;
    for (auto entry = set.beginInOrder(); entry != set.endInOrder(); ++entry) {
        indices.push_back((*entry)->first);
        EXPECT_EQ((*entry)->second.size(), 1u);
    }
    EXPECT_EQ(indices, (std::vector<unsigned>{0, 1}));
    const ConfigurationSession::VariableSet& ofSecond = set.find(1)->second;
    EXPECT_NE(ofSecond.find(second->getStateVariable("value")), ofSecond.end());

    configure(*project, first);
    EXPECT_EQ(configuration.getConfigurationSets().size(), 1u);
}

// The readers list the sets by name, so that the generated files are the
// same from run to run whatever the addresses of the variables.
TEST_F(SpecializationSessionTest, SetsAreOrderedByNameAndAddedOnce) {
    const auto project = holds();
    const auto configuration = ConfigurationSession::create();
    ConfigurationSession::ConfigurationSet later("state_b");
    later[0].insert(block(*project, "first")->getStateVariable("value"));
    ConfigurationSession::ConfigurationSet earlier("state_a");
    earlier[0].insert(block(*project, "second")->getStateVariable("value"));
    configuration->addConfigurationSet(later);
    configuration->addConfigurationSet(earlier);
    configuration->addConfigurationSet(later);

    std::vector<std::string> order;
    for (const auto& set : configuration->getConfigurationSets())
        order.push_back(set.getName());
    EXPECT_EQ(order, (std::vector<std::string>{"state_a", "state_b"}));
}

} // namespace
