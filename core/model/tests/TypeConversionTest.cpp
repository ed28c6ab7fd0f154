/*
 * Checks which types may be converted into which others, according to rules read from an XML type
 * table. load writes a table with the given types and rules to a temporary file and reads it into
 * the singleton registry; convertible then asks that registry's checker. Rules act in one
 * direction and are followed through intermediate types, which one test compares with an
 * independent calculation on random rules. Others cover unknown type names, templates, a later
 * table without rules and a registry that has none.
 */
#include <gtest/gtest.h>
#include <random>

#include "ModelTestSupport.h"
#include "orvogen/model/PrimitiveType.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/model/TypeTemplate.h"

namespace {

using orvogen::model::PrimitiveType;
using orvogen::model::Type;
using orvogen::model::TypeRegistry;
using orvogen::model::TypeTemplate;

class TypeConversion : public ::testing::Test {
protected:
    // The schema directory is set before a table is read, and done() drops what an earlier test
    // may have left in the singleton.
    void SetUp() override {
        model_testing::useSchemaDirectory();
        TypeRegistry::done();
    }
    void TearDown() override { TypeRegistry::done(); }

    // Loads the types `names` and the rules, written without any whitespace
    // between the elements.
    void load(const std::vector<std::string>& names,
              const std::vector<std::pair<std::string, std::string>>& rules) {
        std::string content = "<types:primitive>";
        for (const std::string& name : names)
            content += "<types:type types:id='" + name + "' types:width='8' types:signed='true'/>";
        content += "</types:primitive><types:groups/><types:convs>";
        for (const auto& [from, to] : rules)
            content += "<types:conv types:from='" + from + "' types:to='" + to + "'/>";
        content += "</types:convs>";
        // Starting the registry anew on each call lets one test load several tables in turn
        // without rules of an earlier one remaining.
        TypeRegistry::init();
        TypeRegistry::loadTypes(m_directory.file("types.xml", model_testing::typeTable(content)));
    }

    static std::shared_ptr<Type> type(const std::string& name) {
        return TypeRegistry::singleton().getType(util::XmlString(name));
    }
    static bool convertible(const std::string& from, const std::string& to) {
        return TypeRegistry::singleton().typeChecker().isConvertible(type(from), type(to));
    }

    model_testing::TemporaryDirectory m_directory;
};

// The closed rules answer as reachability computed by Floyd-Warshall does, on
// random rule sets with cycles, repeated rules and rules naming unknown types.
TEST_F(TypeConversion, ClosureMatchesReachability) {
    constexpr std::size_t count = 7;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i)
        names.push_back("t" + std::to_string(i));
    // The fixed seed makes a failing round come back on a repeated run. Another standard library
    // may draw different rules, since the result of uniform_int_distribution is not laid down by
    // the standard.
    std::mt19937 random(20240611);
    // Both ends are included: 0 to 6 are the seven types and 7 is the unknown one.
    std::uniform_int_distribution<std::size_t> pick(0, count);
    // Between 0 and 14 rules, so a round without rules is possible as well.
    std::uniform_int_distribution<std::size_t> ruleCount(0, 2 * count);

    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::vector<bool>> reach(count, std::vector<bool>(count, false));
        std::vector<std::pair<std::string, std::string>> rules;
        std::size_t unknown = 0;
        for (std::size_t r = ruleCount(random); r > 0; --r) {
            const std::size_t from = pick(random);
            const std::size_t to = pick(random);
            // Index `count` stands for a type the table lacks.
            rules.emplace_back(from == count ? "ghost" : names[from], to == count ? "ghost" : names[to]);
            // Counts rules, not names: one with "ghost" at both ends adds 1, as it is expected to
            // give a single log line.
            if (from == count || to == count)
                ++unknown;
            else
                reach[from][to] = true;
        }
        // The intermediate type has to be the outermost loop. With t0 to t1 and t1 to t2 given,
        // the pass for t1 adds t0 to t2, and later passes can build on it.
        for (std::size_t via = 0; via < count; ++via)
            for (std::size_t from = 0; from < count; ++from)
                for (std::size_t to = 0; to < count; ++to)
                    if (reach[from][via] && reach[via][to])
                        reach[from][to] = true;

        // Created anew in each round and before the load, so it holds the lines of this table
        // only.
        const model_testing::CapturedLog log;
        load(names, rules);
        EXPECT_EQ(log.lines().size(), unknown);
        for (std::size_t from = 0; from < count; ++from)
            for (std::size_t to = 0; to < count; ++to)
                EXPECT_EQ(convertible(names[from], names[to]), from == to || reach[from][to])
                    << names[from] << " -> " << names[to];
    }
}

TEST_F(TypeConversion, ChainsRunOneWay) {
    // The repeated int8 rule must change nothing, and the pair a and b forms a cycle that the
    // closure has to survive.
    load({"int8", "int16", "int32", "a", "b"},
         {{"int8", "int16"}, {"int16", "int32"}, {"int8", "int16"}, {"a", "b"}, {"b", "a"}});
    // No rule names this pair; it follows from int8 to int16 and int16 to int32.
    EXPECT_TRUE(convertible("int8", "int32"));
    EXPECT_FALSE(convertible("int32", "int8"));
    EXPECT_TRUE(convertible("a", "b"));
    EXPECT_TRUE(convertible("b", "a"));
    EXPECT_FALSE(convertible("a", "int8"));
}

TEST_F(TypeConversion, RulesNamingUnknownTypesAreLoggedAndSkipped) {
    const model_testing::CapturedLog log;
    load({"int8", "int16"}, {{"ghost", "int16"}, {"int8", "spectre"}, {"int8", "int16"}});
    // The lines are compared letter for letter and in the order of the rules. The two skipped
    // rules must not keep the third from taking effect.
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  "Error: fromType \"ghost\" is unkown. Skipping type conversion specification.",
                  "Error: toType \"spectre\" is unknown. Skipping type conversion specification."}));
    EXPECT_TRUE(convertible("int8", "int16"));
}

TEST_F(TypeConversion, TemplatesCountAsTheirCurrentSpecialization) {
    load({"int8", "int16"}, {{"int8", "int16"}});
    const auto generic = std::static_pointer_cast<TypeTemplate>(TypeTemplate::create("T"));
    generic->addSpecialization(type("int8")->getId(false));
    generic->addSpecialization(type("int16")->getId(false));
    // Having both types as specializations is not enough to decide a conversion; the checker goes
    // by the one that is current.
    generic->setCurrentSpecializationId(type("int8")->getId(false));

    const auto& checker = TypeRegistry::singleton().typeChecker();
    EXPECT_TRUE(checker.isConvertible(generic, type("int16")));
    EXPECT_FALSE(checker.isConvertible(type("int16"), generic));
    // The same template object now counts as int16, so the checker has to look up the current
    // specialization when asked and must not remember an earlier answer.
    generic->setCurrentSpecializationId(type("int16")->getId(false));
    EXPECT_TRUE(checker.isConvertible(type("int8"), generic));
}

TEST_F(TypeConversion, ALaterTableWithoutRulesKeepsTheChecker) {
    load({"int8", "int16"}, {{"int8", "int16"}});
    // Calls loadTypes directly, because load would initialise the registry first and so discard
    // the rules this test expects to survive.
    TypeRegistry::loadTypes(m_directory.file("more.xml", model_testing::typeTable("<types:groups/>")));
    EXPECT_TRUE(convertible("int8", "int16"));
}

// A table without rules, as every local type map has, joins identical types only.
TEST(TypeChecker, WithoutRulesAcceptsIdenticalTypesOnly) {
    // A registry of its own, apart from the singleton, so the test needs neither the fixture nor a
    // table file.
    const TypeRegistry local;
    const auto int16 = PrimitiveType::create("int16", 16, true, "0");
    const auto int32 = PrimitiveType::create("int32", 32, true, "0");
    const auto generic = std::static_pointer_cast<TypeTemplate>(TypeTemplate::create("T"));
    generic->addSpecialization(int16->getId(false));
    generic->setCurrentSpecializationId(int16->getId(false));

    EXPECT_TRUE(local.typeChecker().isConvertible(int16, int16));
    EXPECT_FALSE(local.typeChecker().isConvertible(int16, int32));
    // Accepted without a rule because the template's current specialization is int16, which makes
    // both sides the same type.
    EXPECT_TRUE(local.typeChecker().isConvertible(generic, int16));
}

} // namespace
