/*
 * Checks the table that gives model objects unique textual identifiers and finds the objects again
 * by them. An add call takes the object and, if wanted, a proposed name with two flags: the first
 * puts the prefix of the kind in front, the second turns the name into a lower-case C identifier.
 * Names that clash, and objects without a proposal, get a number from a counter kept per kind. The
 * tests follow identifiers both ways, from object to text and back, including misses, copies and
 * thousands of entries.
 */
#include "orvogen/gen/session/SerializationIdSession.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using orvogen::SDFedge;
using orvogen::gen::session::SerializationIdSession;
namespace sdf = orvogen::sdf;
namespace sfc = orvogen::sfc;

// Distinct addresses standing for model objects; the table never looks at them.
template <class T> T* object(int index) {
    // Slots are as large and as aligned as max_align_t, so the cast gives a properly aligned
    // pointer for ordinary types. The index must lie between 0 and 7, and each T has an array of
    // its own.
    alignas(std::max_align_t) static unsigned char places[8][sizeof(std::max_align_t)];
    return reinterpret_cast<T*>(places[index]);
}

class SerializationIdSessionTest : public ::testing::Test {
protected:
    std::shared_ptr<SerializationIdSession> session = SerializationIdSession::create();
};

TEST_F(SerializationIdSessionTest, ObjectsWithoutProposalAreNumberedAndKeepTheirIdentifier) {
    sdf::Actor* a = object<sdf::Actor>(0);
    sdf::Actor* b = object<sdf::Actor>(1);
    EXPECT_EQ(session->addActor(a), "actor_1");
    EXPECT_EQ(session->addActor(b), "actor_2");
    EXPECT_EQ(session->addActor(a), "actor_1");
    // The actor already has an identifier, so the new proposal is ignored: the first answer stays
    // valid for as long as the table holds the object.
    EXPECT_EQ(session->addActor(a, std::string("Other"), true, true), "actor_1");
}

TEST_F(SerializationIdSessionTest, ProposalsBecomeLowerCaseCIdentifiersAndShareTheKindsCounter) {
    EXPECT_EQ(session->addSDFModel(object<sdf::Model>(0), std::string("Main"), true, true), "sdfmodel_main");
    // The clash takes number 2, the model without a proposal then gets 3 and the next clash 4. One
    // counter serves both uses, so the numbers do not start again for each name.
    EXPECT_EQ(session->addSDFModel(object<sdf::Model>(1), std::string("main"), true, true), "sdfmodel_main2");
    EXPECT_EQ(session->addSDFModel(object<sdf::Model>(2)), "sdfmodel_3");
    EXPECT_EQ(session->addSDFModel(object<sdf::Model>(3), util::XmlString("Main"), true, true),
              "sdfmodel_main4");
    // Characters that cannot stand in an identifier become one underscore each: the blank and the
    // opening bracket give two in a row, the closing bracket gives the last.
    EXPECT_EQ(session->addSDFModel(object<sdf::Model>(4), std::string("Motor 2 (left)"), true, true),
              "sdfmodel_motor_2__left_");
}

TEST_F(SerializationIdSessionTest, NumberingStartsAtTwoOnceAProposalWasUsed) {
    EXPECT_EQ(session->addPort(object<sdf::Port>(0), std::string("foo"), false, false), "foo");
    // "foo" carries no number, yet the next port without a proposal is port_2 and not port_1; the
    // clash after it continues with 3.
    EXPECT_EQ(session->addPort(object<sdf::Port>(1)), "port_2");
    EXPECT_EQ(session->addPort(object<sdf::Port>(2), std::string("foo"), false, false), "foo3");
}

TEST_F(SerializationIdSessionTest, UnconvertedNamesWithoutPrefixAreMadeUnique) {
    EXPECT_EQ(session->addSFCItem(object<sfc::SFCItem>(0), std::string("A"), false, false), "A");
    EXPECT_EQ(session->addSFCItem(object<sfc::SFCItem>(1), std::string("A"), false, false), "A2");
    // An identifier stored unconverted keeps its capitals, and asking for it in small letters does
    // not find it.
    EXPECT_EQ(session->getSFCItem(std::string("a")), nullptr);
}

TEST_F(SerializationIdSessionTest, LookupsIgnoreCaseAndEscaping) {
    sdf::Model* model = object<sdf::Model>(0);
    session->addSDFModel(model, std::string("My Model"), true, true);
    EXPECT_EQ(session->getSDFModel(std::string("SDFMODEL_MAIN")), nullptr);
    EXPECT_EQ(session->getSDFModel(std::string("SDFMODEL_MY_MODEL")), model);
    // The text asked for is converted like a proposal: the blank here and the hyphen below both
    // become underscores before the comparison.
    EXPECT_EQ(session->getSDFModel(std::string("sdfmodel_My Model")), model);
    EXPECT_EQ(session->getSDFModel(util::XmlString("SdfModel_My-Model")), model);
    EXPECT_EQ(session->getSDFModelId(model), "sdfmodel_my_model");
}

TEST_F(SerializationIdSessionTest, LookupsConvertLeadingDigitsAndKeepIdentifiersAsTheyAre) {
    sdf::Actor* digit = object<sdf::Actor>(0);
    sdf::Actor* plain = object<sdf::Actor>(1);
    // A C identifier cannot begin with a digit, so an underscore is put in front: "9 lives"
    // becomes "_9_lives".
    ASSERT_EQ(session->addActor(digit, std::string("9 lives"), false, true), "_9_lives");
    ASSERT_EQ(session->addActor(plain, std::string("_9_lives_2"), false, true), "_9_lives_2");
    // "9_lives" gains the leading underscore and finds the first actor, while "_9_lives" is
    // already an identifier and must not gain another. "_9_lives_2" is the second actor's own
    // proposal, not a numbered clash, and has to be told apart from "_9_lives".
    const struct {
        const char* text;
        sdf::Actor* found;
    } cases[] = {
        {"9 lives", digit},    {"_9_lives", digit},  {"9_lives", digit}, {"_9_Lives", digit},
        {"_9_lives_2", plain}, {"9_lives_2", plain}, {"", nullptr},      {"_", nullptr},
    };
    for (const auto& lookup : cases)
        EXPECT_EQ(session->getActor(std::string(lookup.text)), lookup.found) << '"' << lookup.text << '"';
}

TEST_F(SerializationIdSessionTest, MissesGiveEmptyAnswers) {
    // A miss is answered by an empty string, a null pointer or the null identifier, depending on
    // what is asked for; no exception is thrown and the caller has to check.
    EXPECT_EQ(session->getActorId(object<sdf::Actor>(0)), "");
    EXPECT_EQ(session->getActor(std::string("actor_1")), nullptr);
    EXPECT_EQ(session->getEdge(std::string("edge_1")), util::UniqueId<SDFedge>::nullId);
    EXPECT_EQ(session->getEdgeId(util::UniqueId<SDFedge>(5u)), "");
}

TEST_F(SerializationIdSessionTest, EdgesAreKeyedByTheirIdentifierValue) {
    const util::UniqueId<SDFedge> edge(42u);
    EXPECT_EQ(session->addEdge(edge), "edge_1");
    // A second UniqueId object with the value 42 is the same edge, so it gets the identifier
    // already given.
    EXPECT_EQ(session->addEdge(util::UniqueId<SDFedge>(42u)), "edge_1");
    EXPECT_EQ(session->getEdge(std::string("EDGE_1")), edge);
    // The clash number follows without a separator: "edge_1" and 2 make "edge_12", which reads
    // like a twelfth edge but is the second.
    EXPECT_EQ(session->addEdge(util::UniqueId<SDFedge>(7u), std::string("edge_1"), false, true), "edge_12");
}

TEST_F(SerializationIdSessionTest, EachKindHasItsOwnIdentifiers) {
    sdf::ActorType* type = object<sdf::ActorType>(0);
    sdf::ActorTypeSpecialization* specialization = object<sdf::ActorTypeSpecialization>(1);
    orvogen::model::GlobalVariablePort* port = object<orvogen::model::GlobalVariablePort>(2);
    sfc::Model* chart = object<sfc::Model>(3);
    EXPECT_EQ(session->addActorType(type, std::string("ZEB GmbH Addition"), false, true),
              "zeb_gmbh_addition");
    // The same text is given to an actor type and to a specialization without a clash, since
    // uniqueness holds within one kind only. Lookups must therefore go through the getter of the
    // right kind.
    EXPECT_EQ(
        session->addActorTypeSpecialization(specialization, std::string("zeb_gmbh_addition"), false, true),
        "zeb_gmbh_addition");
    EXPECT_EQ(session->addGlobalVariable(port, std::string("Speed"), true, true), "global_speed");
    EXPECT_EQ(session->addSFCModel(chart), "sfcmodel_1");
    EXPECT_EQ(session->getActorType(std::string("ZEB_GMBH_ADDITION")), type);
    EXPECT_EQ(session->getActorTypeSpecialization(std::string("zeb_gmbh_addition")), specialization);
    EXPECT_EQ(session->getGlobalVariable(util::XmlString("global_speed")), port);
    EXPECT_EQ(session->getSFCModel(std::string("sfcmodel_1")), chart);
}

// How the project makes a proposed subprogram name unique: a throw-away table
// holding the existing names, then the proposal for no object.
TEST_F(SerializationIdSessionTest, UniqueNamesFromAThrowAwayTable) {
    session->addSDFModel(object<sdf::Model>(0), std::string("Main"), false, false);
    session->addSDFModel(object<sdf::Model>(1), std::string("Sub"), false, false);
    // "Sub" was free and used no number, so the clash takes 2 although two models are already in
    // the table. The null object stands for a name that is only being tried out.
    EXPECT_EQ(session->addSDFModel(nullptr, std::string("Main"), false, false), "Main2");

    const auto fresh = SerializationIdSession::create();
    EXPECT_EQ(fresh->addSDFModel(nullptr, std::string("Control"), false, false), "Control");
}

// As many identifiers as a large project's units and edges: every one is
// found both ways, none that was not handed out is, and an identifier once
// handed out stays where it is while the tables grow.
TEST_F(SerializationIdSessionTest, ThousandsOfIdentifiersAreFoundBothWaysAndStayWhereTheyAre) {
    constexpr int count = 5000;
    // object() has just eight slots, so this vector supplies the addresses. It must not be resized
    // afterwards, or the pointers already in the table would no longer match.
    std::vector<std::max_align_t> places(count);
    const auto actor = [&places](int index) {
        return reinterpret_cast<sdf::Actor*>(&places[static_cast<std::size_t>(index)]);
    };
    // Held as a reference on purpose: it is read again after thousands of further additions, when
    // a table that moved its strings would have left it dangling.
    const std::string& first = session->addActor(actor(0), std::string("Unit 0"), true, true);
    for (int index = 1; index < count; ++index) {
        // Every third proposal is empty and the rest repeat after 1000, which forces clashes:
        // index 1 and index 1001 both propose "Unit 1".
        const std::string proposal = index % 3 == 0 ? std::string() : "Unit " + std::to_string(index % 1000);
        session->addActor(actor(index), proposal, true, true);
        session->addEdge(util::UniqueId<SDFedge>(static_cast<std::uint32_t>(index)));
    }
    EXPECT_EQ(first, "actor_unit_0");
    // Compares addresses, not texts, to show that the string itself stayed in place.
    EXPECT_EQ(&session->getActorId(actor(0)), &first);
    std::set<std::string> ids;
    for (int index = 0; index < count; ++index) {
        const std::string& id = session->getActorId(actor(index));
        // insert reports false for a text already in the set, so an identifier given twice stops
        // the test here.
        ASSERT_TRUE(ids.insert(id).second) << id;
        EXPECT_EQ(session->getActor(id), actor(index)) << id;
        // Asking again without a proposal must return the old identifier and not a new number.
        EXPECT_EQ(session->addActor(actor(index)), id);
    }
    // The remainder in the proposals goes up to 999 only, so "Unit 1000" was not proposed and must
    // not be found.
    EXPECT_EQ(session->getActor(std::string("actor_unit_1000")), nullptr);
    EXPECT_EQ(session->getActorId(nullptr), "");
    const util::UniqueId<SDFedge> edge(4321);
    EXPECT_EQ(session->getEdge(session->getEdgeId(edge)), edge);
    EXPECT_FALSE(session->getEdge(std::string("edge_99999")).isValid());
}

TEST_F(SerializationIdSessionTest, ACopyCarriesOnFromTheSameState) {
    session->addActor(object<sdf::Actor>(0));
    // The copy takes over both the entries and the counter. From then on the two are independent,
    // so each gives out actor_2 for a different object.
    SerializationIdSession copy(*session);
    EXPECT_EQ(copy.addActor(object<sdf::Actor>(1)), "actor_2");
    EXPECT_EQ(session->addActor(object<sdf::Actor>(2)), "actor_2");
    EXPECT_EQ(copy.getActor(std::string("actor_1")), object<sdf::Actor>(0));
}

} // namespace
