/*
 * Checks how the types an actor chose for its type templates are named, compared, looked up and
 * restored from stored XML. Each test adds actors to the graph of the base fixture and changes a
 * choice through the template behind a connector. The later tests go the other way: a parsed
 * fragment becomes a descriptor or a set of value maps, is applied to an actor, and the connector
 * types, values and properties are read back. Types have to be chosen before stored values are
 * read, because the chosen type decides how the text of a value is understood.
 */
#include "orvogen/sdf/ActorTypeSpecialization.h"

#include "GraphTestSupport.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/sdf/ActorTypeSpecializationDescriptor.h"
#include "orvogen/sdf/gen/SDFVisitor.h"
#include "util/DeprecatedTypeMap.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace graph_testing;
using orvogen::gen::session::SerializationIdSession;
using orvogen::sdf::ActorTypeSpecialization;
using orvogen::sdf::ActorTypeSpecializationDescriptor;
using orvogen::sdf::Model;

// The log lines that begin with `start`; type changes of variables without
// defaults add lines of their own.
std::vector<std::string> linesStartingWith(const sdf_testing::CapturedLog& log, const std::string& start) {
    std::vector<std::string> found;
    // With the search position 0, rfind can match at the very start of the line and nowhere else,
    // so this is a prefix test. Matches keep their log order, which the comparisons with whole
    // vectors rely on.
    for (const std::string& line : log.lines())
        if (line.rfind(start, 0) == 0)
            found.push_back(line);
    return found;
}

// A fragment whose root declares the project file's prefixes.
std::string fragment(const std::string& content) {
    // The `md` prefix has to be bound on the root, since the content uses it for element and
    // attribute names without declaring it.
    return "<root xmlns:md=\"" + util::vocabularyNamespace("model") + "\">" + content + "</root>";
}

class ActorTypeSpecializationTest : public GraphFixture {
protected:
    void SetUp() override {
        GraphFixture::SetUp();
        // The table of deprecated type names is set up after the graph and released before it, so
        // the teardown mirrors this order.
        util::DeprecatedTypeMap::init();
    }
    void TearDown() override {
        util::DeprecatedTypeMap::done();
        GraphFixture::TearDown();
    }

    // Passes the program explicitly, even when it is null. A null program gives the name without a
    // program part, as in "zeb_gmbh_test_gain_int16", while a model appends its own, as in
    // "zeb_gmbh_test_gain_int16_sdfmodel_main".
    std::string identifier(const std::shared_ptr<Actor>& actor,
                           const orvogen::gen::Identifiable* program = nullptr) const {
        return actor->getActorTypeSpecialization()->getIdentifier(*session, program);
    }

    // GoogleTest builds a new fixture object for each test, so names handed out in one test cannot
    // influence those of another.
    const std::shared_ptr<SerializationIdSession> session = SerializationIdSession::create();
};

TEST_F(ActorTypeSpecializationTest, EqualChoicesShareOneIdentifierInASession) {
    const auto plain = add(source, "src");
    const auto g1 = add(gainType, "g1");
    const auto g2 = add(gainType, "g2");
    const auto g3 = add(gainType, "g3");
    // Only g3 leaves the default int16. Its name must therefore end in "float", while g1 and g2
    // get the very same name with no distinguishing number.
    templateOf(g3->getInConnector("a"))->setCurrentSpecializationId(float32->getId(true));

    EXPECT_EQ(identifier(plain), "zeb_gmbh_test_source");
    EXPECT_EQ(identifier(g1), "zeb_gmbh_test_gain_int16");
    EXPECT_EQ(identifier(g2), "zeb_gmbh_test_gain_int16");
    EXPECT_EQ(identifier(g3), "zeb_gmbh_test_gain_float");
    EXPECT_EQ(identifier(g2, model.get()), "zeb_gmbh_test_gain_int16_sdfmodel_main");
    // Leaving the program out is not the same as passing null: this call gives an empty text,
    // whereas the helper's call with a null program gives the full name.
    EXPECT_EQ(g1->getActorTypeSpecialization()->getIdentifier(*session), "");
    EXPECT_EQ(g1->getActorTypeSpecialization()->getActorType(), gainType);
}

TEST_F(ActorTypeSpecializationTest, EqualChoicesCompareEquivalent) {
    const auto g1 = add(gainType, "g1");
    const auto g2 = add(gainType, "g2");
    const auto g3 = add(gainType, "g3");
    templateOf(g3->getInConnector("a"))->setCurrentSpecializationId(float32->getId(true));
    const orvogen::sdf::lessActorTypeSpecialization less;
    const auto& s1 = g1->getActorTypeSpecialization();
    const auto& s2 = g2->getActorTypeSpecialization();
    const auto& s3 = g3->getActorTypeSpecialization();
    // Neither being less than the other is what equivalence means to an ordered container, so a
    // set or map with this comparator would keep g1 and g2 as one key.
    EXPECT_FALSE(less(s1, s2));
    EXPECT_FALSE(less(s2, s1));
    // Exactly one direction has to hold for different choices. Which one it is stays open, so the
    // test does not depend on how int16 and float are ordered.
    EXPECT_NE(less(s1, s3), less(s3, s1));
    // Block types first, by their unique ids.
    const auto other = add(source, "src")->getActorTypeSpecialization();
    EXPECT_EQ(less(s1, other), gainType->getId() < source->getId());
}

TEST_F(ActorTypeSpecializationTest, LooksTypesUpInTheActorFirst) {
    const auto g1 = add(gainType, "g1");
    const auto& specialization = g1->getActorTypeSpecialization();
    // The actor has its own instance of template T, separate from the one in its block type. The
    // name must lead to the actor's instance, because that is the one carrying the choice made for
    // this actor.
    EXPECT_EQ(specialization->getType(util::XmlString("T")), g1->getInConnector("a")->getType());
    EXPECT_NE(specialization->getType(util::XmlString("T")), gainType->getType(util::XmlString("T")));
    // Names and ids that are not templates of the actor still lead to the common types. A name
    // found nowhere, such as "complex", gives a null result instead of an exception.
    EXPECT_EQ(specialization->getType(util::XmlString("float")), float32);
    EXPECT_EQ(specialization->getType(float32->getId(true)), float32);
    EXPECT_FALSE(specialization->getType(util::XmlString("complex")));
}

// Derives from both bases because acceptGenerator is handed a generator but calls back through the
// SDFVisitor interface. The empty overrides satisfy that interface, and the one under test stores
// what it was given.
class SpecializationVisitor : public orvoutil::gen::Generator, public orvogen::sdf::gen::SDFVisitor {
public:
    void visitActor(std::shared_ptr<Actor>) override {}
    void visitActorTypeSpecialization(std::shared_ptr<ActorTypeSpecialization> specialization) override {
        visited = specialization;
    }
    void visitModel(std::shared_ptr<Model>) override {}
    void visitSDFGraph(std::shared_ptr<SDFGraph>) override {}
    void visitSDFScheduleNode(std::shared_ptr<orvogen::sdf::SDFScheduleNode>) override {}

    std::shared_ptr<ActorTypeSpecialization> visited;
};

TEST_F(ActorTypeSpecializationTest, OnlyAnSDFVisitorIsLetIn) {
    const auto& specialization = add(gainType, "g1")->getActorTypeSpecialization();
    SpecializationVisitor visitor;
    specialization->acceptGenerator(visitor);
    EXPECT_EQ(visitor.visited, specialization);
    // A plain generator has no visitor side to call back, so it is refused with an exception and
    // not silently passed over.
    orvoutil::gen::Generator stranger;
    EXPECT_THROW(specialization->acceptGenerator(stranger), orvogen::sdf::gen::NoSDFVisitor);
}

TEST_F(ActorTypeSpecializationTest, ADescriptorKeepsTheFirstChoiceOfATemplate) {
    // The first `T` entry sets float, `md:other` is skipped because of its element name, and the
    // second `T` entry with int16 comes too late to replace float. The last entry has no
    // `md:type`, so its bool is filed under the empty name.
    const ParsedXml xml(fragment("<md:spec md:type=\"T\" md:curr=\"float\"/> <!-- old -->"
                                 "<md:other md:type=\"T\" md:curr=\"bool\"/>"
                                 "<md:spec md:type=\"T\" md:curr=\"int16\"/><md:spec md:curr=\"bool\"/>"));
    const auto descriptor = ActorTypeSpecializationDescriptor::create(xml.root());
    std::vector<std::pair<std::string, std::string>> choices;
    for (const auto& [name, type] : descriptor->getContainer())
        choices.emplace_back(name.toStdString(), type.toStdString());
    EXPECT_EQ(choices, (std::vector<std::pair<std::string, std::string>>{{"", "bool"}, {"T", "float"}}));
}

TEST_F(ActorTypeSpecializationTest, ADescriptorChoosesForTheVariablesOfItsTemplates) {
    const ParsedXml xml(fragment("<md:spec md:type=\"T\" md:curr=\"float\"/><md:spec md:type=\"U\" "
                                 "md:curr=\"complex\"/>"));
    const auto descriptor = ActorTypeSpecializationDescriptor::create(xml.root());
    const auto g1 = add(gainType, "g1");
    const sdf_testing::CapturedLog log;

    // Each call acts for the template of the one connector passed in. Applying to `gain` leaves T
    // at int16. Applying to `a` turns T into float, and the state variable `memory` follows
    // because it shares that template.
    descriptor->apply(*g1, *g1->getInConnector("gain"));
    EXPECT_EQ(typeOf(g1->getInConnector("a")), "int16");
    descriptor->apply(*g1, *g1->getInConnector("a"));
    EXPECT_EQ(typeOf(g1->getInConnector("a")), "float");
    EXPECT_EQ(typeOf(g1->getStateVariable("memory")), "float");
    // The descriptor also holds "complex" for U, but neither connector leads to U, so that unknown
    // name is not looked at and causes no warning.
    EXPECT_TRUE(linesStartingWith(log, "Warning: Unknown type").empty());

    // The parsed XML is a temporary that ends with this statement, so the descriptor must not need
    // it when it is applied below.
    const auto wrong = ActorTypeSpecializationDescriptor::create(
        ParsedXml(fragment("<md:spec md:type=\"T\" md:curr=\"complex\"/>")).root());
    wrong->apply(*g1, *g1->getInConnector("a"));
    // An unknown type costs just a warning here and the earlier float stays. Loading a whole unit
    // through Model::applyActorTypeSpecialization is stricter and throws for the same name.
    EXPECT_EQ(typeOf(g1->getInConnector("a")), "float");
    EXPECT_EQ(
        linesStartingWith(log, "Warning: Unknown type"),
        std::vector<std::string>{"Warning: Unknown type \"complex\" chosen for type template \"T\" of actor "
                                 "\"g1\" is ignored."});
}

TEST_F(ActorTypeSpecializationTest, StoredExpressionsAreReadFromTheLastContainer) {
    // The first container, with the value 9 for `a`, is passed over in favour of the last one.
    // Inside that one the text and `md:other` are skipped, and `a` occurs twice, with differing
    // values and `visible` settings.
    const ParsedXml xml(fragment(
        "<md:inVarExprs><md:varExpr md:varname=\"a\" md:value=\"9\"/></md:inVarExprs>"
        "<md:inVarExprs>text<md:varExpr md:varname=\"a\" md:value=\"1\">"
        "<md:varProperty md:name=\"visible\" md:value=\"0\"/></md:varExpr>"
        "<md:other md:varname=\"x\" md:value=\"5\"/>"
        "<md:varExpr md:varname=\"a\" md:value=\"2\"><md:varProperty md:name=\"visible\" md:value=\"1\"/>"
        "<md:varProperty md:name=\"debug\" md:value=\"true\"/></md:varExpr>"
        "<md:varExpr md:varname=\"b\"/></md:inVarExprs>"));
    Model::ValueMap values;
    Model::PropertyMap properties;
    Model::parseVarExprs(xml.root(), "md:inVarExprs", values, &properties);
    // For a repeated variable the last value wins, so `a` goes from "1" to "2". A missing
    // `md:value` still makes an entry, with empty text, as for `b`.
    EXPECT_EQ(values, (Model::ValueMap{{"a", "2"}, {"b", ""}}));
    // Properties follow the opposite rule: the first `visible`, "0", survives the later "1", while
    // `debug` is added from the second element. `b` has no properties and so gets no entry.
    EXPECT_EQ(properties, (Model::PropertyMap{{"a", {{"visible", "0"}, {"debug", "true"}}}}));

    Model::ValueMap withoutProperties;
    // The property map is optional, and passing null must not change the values that are read.
    Model::parseVarExprs(xml.root(), "md:inVarExprs", withoutProperties, nullptr);
    EXPECT_EQ(withoutProperties, values);
    // When the container is absent the map stays as it was and is not cleared, so defaults entered
    // beforehand survive.
    Model::ValueMap untouched{{"kept", "1"}};
    Model::parseVarExprs(xml.root(), "md:stateVarExprs", untouched, &properties);
    EXPECT_EQ(untouched, (Model::ValueMap{{"kept", "1"}}));
}

// A unit of the gain block stored with T chosen as float, values, properties
// and names its type no longer declares.
class StoredUnitTest : public ActorTypeSpecializationTest {
protected:
    // `visible` appears as "0", as "no" and as empty text to show which spellings take effect, and
    // `gone` names an input the gain block does not have.
    const ParsedXml unit{fragment(
        "<md:inVarExprs>"
        "<md:varExpr md:varname=\"a\" md:value=\"2.5\"><md:varProperty md:name=\"visible\" md:value=\"0\"/>"
        "<md:varProperty md:name=\"debug\" md:value=\"false\"/></md:varExpr>"
        "<md:varExpr md:varname=\"b\" md:value=\"1\"><md:varProperty md:name=\"visible\" md:value=\"no\"/>"
        "</md:varExpr><md:varExpr md:varname=\"gone\" md:value=\"1\"/></md:inVarExprs>"
        "<md:outVarExprs><md:varExpr md:varname=\"y\" md:value=\"7\"><md:varProperty md:name=\"visible\" "
        "md:value=\"\"/></md:varExpr></md:outVarExprs>"
        "<md:stateVarExprs><md:varExpr md:varname=\"memory\" md:value=\"3\"><md:varProperty "
        "md:name=\"debug\" "
        "md:value=\"1\"/></md:varExpr></md:stateVarExprs>")};

    // The choice of T is kept out of `unit`, so that each test can load the same stored values
    // under a different type.
    static std::string typeChoices(const std::string& type) {
        return fragment("<md:spec md:type=\"T\" md:curr=\"" + type + "\"/>");
    }
};

TEST_F(StoredUnitTest, ValuesAreReadInTheTypeTheUnitChose) {
    const auto g1 = add(gainType, "g1");
    Recorder hidden;
    // Registered before the unit is applied, since the change of visibility is reported while the
    // values are being loaded.
    g1->getInConnector("a")->getInfo()->registerObserver(DataRole::ConnectorHiddenChanged, &hidden);
    const sdf_testing::CapturedLog log;

    Model::applyActorTypeSpecialization(g1, ParsedXml(typeChoices("float")).root(), unit.root(), session);

    const auto a = g1->getInConnector("a");
    EXPECT_EQ(typeOf(a), "float");
    EXPECT_EQ(typeOf(g1->getOutConnector("y")), "float");
    // 2.5 has a fraction that int16 could not keep, so reading back exactly 2.5f shows that the
    // type was switched before the value was parsed.
    EXPECT_TRUE(a->read().holds<float>());
    EXPECT_EQ(a->read().toFloat(), 2.5f);
    EXPECT_FALSE(a->getInfo()->isVisible());
    ASSERT_EQ(hidden.roles(), std::vector<DataRole>{DataRole::ConnectorHiddenChanged});
    EXPECT_EQ(hidden.calls[0].sender, static_cast<ObservableBase*>(a->getInfo().get()));
    // The value sent is the new visibility, so hiding the connector sends false even though the
    // role speaks of hidden.
    EXPECT_FALSE(hidden.calls[0].value.toBool());
    EXPECT_FALSE(a->getProperty("debug").toBool());
    // Neither "no" on `b` nor the empty text on `y` counts as a setting, so both connectors stay
    // visible.
    EXPECT_TRUE(g1->getInConnector("b")->getInfo()->isVisible());
    EXPECT_TRUE(g1->getOutConnector("y")->getInfo()->isVisible());
    // Properties of state variables are applied, and "1" reads as true.
    EXPECT_TRUE(g1->getStateVariable("memory")->getProperty("debug").toBool());
    // Stored output and state values are not applied.
    EXPECT_NE(g1->getStateVariable("memory")->read().toInt(), 3);
    // A stored connector that the block type lacks does not stop the load: it is reported once and
    // the remaining entries are still applied.
    EXPECT_EQ(
        linesStartingWith(log, "Warning: Input connector"),
        std::vector<std::string>{
            "Warning: Input connector \"gone\" not defined for actor \"g1\" (actor type \"ZEB GmbH Test "
            "Gain\"). The connector's value and properties will probably not be initialized as expected. "
            "Maybe the interface of the actor type has recently changed?"});
}

TEST_F(StoredUnitTest, AnOldTypeNameIsReadInItsCurrentForm) {
    const auto g1 = add(gainType, "g1");
    // T is moved to float first because int16 is its default. Without this step the test would
    // pass even if the stored "int" were ignored.
    templateOf(g1->getInConnector("a"))->setCurrentSpecializationId(float32->getId(true));
    Model::applyActorTypeSpecialization(g1, ParsedXml(typeChoices("int")).root(), unit.root(), session);
    EXPECT_EQ(typeOf(g1->getInConnector("a")), "int16");
    EXPECT_TRUE(g1->getInConnector("b")->read().holds<std::int16_t>());
}

TEST_F(StoredUnitTest, ATypeNobodyKnowsFailsTheLoad) {
    const auto g1 = add(gainType, "g1");
    // Caught by hand so that the message can be compared and the check after the handler still
    // runs. FAIL is reached only if nothing was thrown.
    try {
        Model::applyActorTypeSpecialization(g1, ParsedXml(typeChoices("complex")).root(), unit.root(),
                                            session);
        FAIL() << "an unknown type was used";
    } catch (const orvogen::ProjectParserException& failure) {
        EXPECT_STREQ(failure.what(),
                     "Unknown type \"complex\" chosen for type template \"T\" of actor \"g1\"!");
    }
    // The failed load must leave the earlier choice in place.
    EXPECT_EQ(typeOf(g1->getInConnector("a")), "int16");
}

TEST_F(StoredUnitTest, ABlockWithoutTemplatesStillGetsItsValues) {
    const auto end = add(sink, "end");
    const ParsedXml stored(fragment("<md:inVarExprs><md:varExpr md:varname=\"x\" md:value=\"4.5\"/>"
                                    "</md:inVarExprs>"));
    // The first fragment holds no type choices at all, which must not keep the values in the
    // second from being read: `x` becomes 4.5.
    Model::applyActorTypeSpecialization(end, ParsedXml(fragment("")).root(), stored.root(), session);
    EXPECT_EQ(end->getInConnector("x")->read().toFloat(), 4.5f);
    // Without templates the name has no type part, in contrast to "zeb_gmbh_test_gain_int16".
    EXPECT_EQ(identifier(end), "zeb_gmbh_test_sink");
}

} // namespace
