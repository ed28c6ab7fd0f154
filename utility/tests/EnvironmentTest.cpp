/*
 * Tests the table of environment variables and the expansion of references such as ${A} in text.
 * The first tests cover how a table is filled from the process and the installation settings and
 * handed to a child process. The larger part feeds texts with variables and choice groups to
 * resolveVariables(), including variables that refer to themselves or multiply, and counts the
 * warnings through CapturedLog. The last test covers Configurable, which joins a config of its own
 * with the process environment.
 */
#include "util/Environment.h"

#include "KeyValueLines.h"
#include "testing/CapturedLog.h"
#include "SettingsSandbox.h"
#include "orvoutil/process/SystemConfig.h"
#include "util/Configurable.h"

#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using Lines = std::vector<std::string>;

using key_value_testing::entries;

// The process environment as given, while the object exists.
class ProcessEnvironment {
public:
    // The old environ is saved before it is replaced. The pointers are taken only after the
    // strings have moved into the member, because a short string may keep its characters inside
    // the object and change address when moved.
    explicit ProcessEnvironment(std::vector<std::string> strings)
        : m_strings(std::move(strings)), m_saved(environ) {
        for (std::string& text : m_strings)
            m_pointers.push_back(text.data());
        // Code that walks environ stops at a null pointer, so the list must end with one.
        m_pointers.push_back(nullptr);
        environ = m_pointers.data();
    }
    ~ProcessEnvironment() { environ = m_saved; }
    // A copy would hold pointers into the strings of the other object, so copying is ruled out.
    ProcessEnvironment(const ProcessEnvironment&) = delete;
    ProcessEnvironment& operator=(const ProcessEnvironment&) = delete;

private:
    std::vector<std::string> m_strings;
    std::vector<char*> m_pointers;
    char** m_saved;
};

TEST(EnvironmentTest, ProcessVariablesThenInstallationDirectories) {
    const settings_testing::Application application;
    settings_testing::storeSettings({{"unitsdir", "/inst/units"}});
    // The singleton may hold values from earlier in the process, so it is reset and filled again
    // after the settings are stored.
    orvoutil::process::SystemConfig::singleton().done();
    orvoutil::process::SystemConfig::singleton().update();
    const std::string bin = orvoutil::process::SystemConfig::singleton().getValue("VELORIN_BIN_DIR", "none");

    // The entries are split at the first equals sign. NOEQUALS has none and is left out, while an
    // empty name is kept. Names match without regard to case, and a later entry replaces the value
    // but not the spelling or place: path changes PATH. In the same way the installation's units
    // directory overrides velorin_units_dir where it stands, and VELORIN_BIN_DIR, being new, goes
    // to the end.
    const ProcessEnvironment process({"PATH=/bin", "EQUALS=a=b=", "NOEQUALS", "=empty name",
                                      "velorin_units_dir=/process", "path=/usr/bin"});
    const util::Environment environment(true);
    EXPECT_EQ(entries(environment), (Lines{"PATH=/usr/bin", "EQUALS=a=b=", "=empty name",
                                           "velorin_units_dir=/inst/units", "VELORIN_BIN_DIR=" + bin}));
    EXPECT_TRUE(util::Environment(false).empty());
}

// The list is cleared first, so "stale" disappears. Variables nested below b are not passed on,
// and A comes before b although it was set later.
TEST(EnvironmentTest, ChildProcessListIsInKeyOrder) {
    util::Environment environment;
    environment.setValue("b", "2");
    environment.getChildren("b").setValue("ignored", "x");
    environment.setValue("A", "1");
    QStringList list{"stale"};
    environment.toQStringList(list);
    EXPECT_EQ(list, (QStringList{"A=1", "b=2"}));
}

struct ChoiceCase {
    const char* text;
    const char* expanded;
};

// Makes GoogleTest show the text of a failing case instead of its raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.text;
}

class Expansion : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(Expansion, ChoiceGroupsAndRepetition) {
    util::Environment environment;
    // H holds a choice group of its own, and X1 leads to its value through X2. CFG, set below,
    // lives in the config but refers to a variable of the environment.
    for (const auto& [name, value] : {std::pair{"A", "aaa"},
                                      {"B", "bbb"},
                                      {"C", "ccc"},
                                      {"H", "h#${A}|x#"},
                                      {"X1", "${X2}"},
                                      {"X2", "v"}})
        environment.setValue(name, value);
    util::Config config;
    config.setValue("CFG", "${A}!");
    EXPECT_EQ(util::Environment::resolveVariables(GetParam().text, config, environment), GetParam().expanded);
}

// A pair of '#' encloses alternatives separated by '|'. The first one whose variables resolve is
// taken; plain text such as default is not chosen, so the group may end up empty. Once a text has
// a group, the part before the first group stays unexpanded, and the part after a group is
// expanded only if that group chose something: p#${Z}|${Y}#s${C} gives ps${C}, but
// p#${A}|${Z}#s${C} gives paaasccc.
INSTANTIATE_TEST_SUITE_P(
    Table, Expansion,
    ::testing::Values(ChoiceCase{"x${A}y", "xaaay"}, ChoiceCase{"a|b", "a|b"}, ChoiceCase{"${Z}", "${Z}"},
                      ChoiceCase{"pre#${A}|${B}#post", "preaaapost"},
                      ChoiceCase{"pre#${Z}|${B}#post", "prebbbpost"},
                      ChoiceCase{"pre#${Z}|${Y}#post", "prepost"},
                      ChoiceCase{"pre#${Z}|default#post", "prepost"},
                      ChoiceCase{"${A}#${B}|c#${A}", "${A}bbbaaa"},
                      ChoiceCase{"p#${Z}|${Y}#m${A}#${Z}|${B}#s", "pm${A}bbbs"},
                      ChoiceCase{"p#${A}|${Y}#m${A}#${Z}|${B}#s", "paaamaaabbbs"},
                      ChoiceCase{"p#${Z}|${Y}#s${C}", "ps${C}"}, ChoiceCase{"p#${A}|${Z}#s${C}", "paaasccc"},
                      ChoiceCase{"a#${A}#b", "aaaab"}, ChoiceCase{"a#${Z}#b", "ab"},
                      ChoiceCase{"p#${A}|x##${B}|y#s", "paaabbbs"}, ChoiceCase{"##", ""},
                      ChoiceCase{"${H}", "haaa"}, ChoiceCase{"${X1}", "v"}, ChoiceCase{"${CFG}", "aaa!"},
                      // An unmatched '#' is plain text.
                      ChoiceCase{"a#${A}", "a#aaa"}, ChoiceCase{"p#${A}#m#${B}", "paaam#bbb"},
                      ChoiceCase{"#${Z}|${B}#${A}#", "bbbaaa#"}));

TEST(EnvironmentTest, AConfigVariableHidesTheEnvironmentVariable) {
    util::Environment environment;
    environment.setValue("A", "aaa");
    util::Config config;
    // The lower-case name also shows that the match ignores case.
    config.setValue("a", "cfg");
    EXPECT_EQ(util::Environment::resolveVariables("${A}", config, environment), "cfg");
}

TEST(EnvironmentTest, VariablesThatReferToEachOtherStopWithAWarning) {
    util::Environment environment;
    environment.setValue("SELF", "${SELF}");
    environment.setValue("PING", "${PONG}");
    environment.setValue("PONG", "${PING}");
    environment.setValue("GROW", "x${GROW}");
    const util::Config config;
    for (const char* text : {"${SELF}", "${PING}", "${GROW}", "#${SELF}|a#"}) {
        // A fresh log for each text, so that the count below belongs to that text alone.
        const testing_support::CapturedLog log;
        const std::string expanded = util::Environment::resolveVariables(text, config, environment);
        // The expansion gives up with a reference left in the result, not with an empty string.
        EXPECT_THAT(expanded, HasSubstr("${")) << text;
        ASSERT_EQ(log.lines().size(), 1u) << text;
        EXPECT_THAT(log.lines()[0], HasSubstr("Warning: Variables refer to each other without end in \""));
    }
}

// The warning is the beginning of the expected message; the test appends the text and a closing
// quote.
struct HostileCase {
    const char* title;
    std::vector<std::pair<std::string, std::string>> variables;
    const char* text;
    const char* warning;
};

void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.title;
}

// A chain of choice groups, each choosing the next link, that ends in a variable
// referring to itself.
std::vector<std::pair<std::string, std::string>> groupChain() {
    // G0 holds #${G1}|#, G1 holds #${G2}|#, and so on up to G19, which leads to G20 and from there
    // to SELF.
    std::vector<std::pair<std::string, std::string>> variables;
    for (int link = 0; link < 20; ++link)
        variables.emplace_back("G" + std::to_string(link), "#${G" + std::to_string(link + 1) + "}|#");
    variables.emplace_back("G20", "${SELF}");
    variables.emplace_back("SELF", "${SELF}");
    return variables;
}

// Fifteen levels, each of three groups choosing the next level: 3^15 copies of x.
std::vector<std::pair<std::string, std::string>> wideTree() {
    // No variable here refers back to itself, so looking for cycles would not stop it. What must
    // end the expansion is a limit on growth, as 3^15 is 14348907.
    std::vector<std::pair<std::string, std::string>> variables;
    for (int level = 0; level < 15; ++level) {
        const std::string next = "#${V" + std::to_string(level + 1) + "}#";
        variables.emplace_back("V" + std::to_string(level), next + next + next);
    }
    variables.emplace_back("V15", "x");
    return variables;
}

// The first message is for references that never come to an end, the second for a result that
// grows too much.
const char* const endlessWarning = "Warning: Variables refer to each other without end in \"";
const char* const growthWarning = "Warning: Variables in \"";

class HostileVariables : public ::testing::TestWithParam<HostileCase> {};

// Whatever the variables hold, the expansion ends, with one warning that says why.
TEST_P(HostileVariables, ExpansionEndsWithAWarning) {
    util::Environment environment;
    for (const auto& [name, value] : GetParam().variables)
        environment.setValue(name, value);
    const testing_support::CapturedLog log;
    // The result is of no interest here, just that the call returns and logs a single line.
    util::Environment::resolveVariables(GetParam().text, util::Config(), environment);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], StartsWith(GetParam().warning + std::string(GetParam().text) + "\""));
}

// ThreeCopiesOfItself triples its references with each pass and is stopped by growth, whereas the
// variables made of groups of themselves are reported as endless. The titles become part of the
// test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, HostileVariables,
    ::testing::Values(HostileCase{"GroupOfItself", {{"A", "#${A}#"}}, "${A}", endlessWarning},
                      HostileCase{"AlternativeOfItself", {{"G", "#${G}|x#"}}, "${G}", endlessWarning},
                      HostileCase{"ChainOfGroups", groupChain(), "${G0}", endlessWarning},
                      HostileCase{"ThreeCopiesOfItself", {{"B", "${B}${B}${B}"}}, "${B}", growthWarning},
                      HostileCase{
                          "CopiesWithSeparators", {{"B", "${B:/}${B:/}/${B}"}}, "${B}#", growthWarning},
                      HostileCase{"GroupsOfItself", {{"G", "#${G}##${G}##${G}#"}}, "${G}", endlessWarning},
                      HostileCase{"ThreeGroupsPerLevel", wideTree(), "${V0}", growthWarning}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.title); });

TEST(EnvironmentTest, ResolvingATableGivesANewTableInKeyOrder) {
    util::Environment environment;
    environment.setValue("P", "${A}/bin");
    environment.setValue("A", "aaa");
    // The table serves both as the input and as the source of values. It must come out unchanged,
    // with its raw text and its order of insertion, while the new table is sorted by name.
    const util::Environment resolved = environment.resolveVariables(util::Config(), environment);
    EXPECT_EQ(entries(resolved), (Lines{"A=aaa", "P=aaa/bin"}));
    EXPECT_EQ(entries(environment), (Lines{"P=${A}/bin", "A=aaa"}));
}

TEST(ConfigurableTest, ExpandsAgainstItsConfigAndTheProcessEnvironmentTakenOnce) {
    // Must be set before the first expansion below, because the process environment is not read
    // again later.
    setenv("ORVO_FIRST", "first", 1);
    util::Config one;
    one.setValue("TOOL", "gcc");
    util::Configurable first;
    first.setConfig(one);
    util::Configurable second;
    // Changes the config inside the second object directly; the first one keeps gcc.
    second.getConfigRef().setValue("TOOL", "clang");

    EXPECT_EQ(first.resolveVariables(std::string("${TOOL} ${ORVO_FIRST}")), "gcc first");
    EXPECT_EQ(second.resolveVariables(std::string("${TOOL} ${ORVO_FIRST}")), "clang first");
    EXPECT_EQ(first.getConfig().getValue("TOOL", ""), "gcc");

    setenv("ORVO_LATER", "later", 1);
    // The variable was set after the environment had been taken, so it is unknown and its
    // reference stays in the text.
    EXPECT_EQ(first.resolveVariables(std::string("${ORVO_LATER}")), "${ORVO_LATER}");
    EXPECT_TRUE(first.resolveVariables(util::XmlString("${TOOL}")) == "gcc");
    EXPECT_EQ(second.resolveVariables(std::filesystem::path("/opt/${TOOL}/bin")),
              std::filesystem::path("/opt/clang/bin"));
    // Removes the variables again, so that later tests in the same process do not see them.
    unsetenv("ORVO_FIRST");
    unsetenv("ORVO_LATER");
}

} // namespace
