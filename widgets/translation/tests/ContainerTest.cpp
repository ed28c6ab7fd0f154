/*
 * Checks how texts with bracketed arguments are turned into keys, translated and looked up.
 * Removing the argument of "Open [x]" gives the key "Open []", and the translation found for it
 * gets x back into its slot. Two parameterised suites cover the removal and the filling in, two
 * plain tests cover lookups that miss and the merging of containers. Tests that call tr() without
 * a language set the current one first, because the result depends on it.
 */
#include "zeb/qt/translation/Container.h"

#include "zeb_qt_testing/Application.h"

#include <gtest/gtest.h>

using zeb::qt::translation::Container;

namespace {

struct KeyCase {
    const char* name;
    QString text;
    QString key;
    QStringList args;
    // Index of each opening bracket in the original text, not in the key: the second one of
    // TwoArguments is at 24, though in the key it stands at 16.
    QList<int> positions;
};

class ContainerKey : public ::testing::TestWithParam<KeyCase> {};

} // namespace

TEST_P(ContainerKey, RemovesTheArguments) {
    const KeyCase& c = GetParam();
    QStringList args;
    QList<int> positions;
    EXPECT_EQ(Container::removeArgs(c.text, &args, &positions), c.key);
    EXPECT_EQ(args, c.args);
    EXPECT_EQ(positions, c.positions);
    // Both output lists may be left out.
    EXPECT_EQ(Container::removeArgs(c.text), c.key);
}

// A bracket after one backslash is escaped and opens nothing; after two, as in DoubleBackslash, it
// opens an argument. An argument needs both its brackets, so an opening one that is unclosed or
// last stays in the key as it is.
INSTANTIATE_TEST_SUITE_P(Cases, ContainerKey,
                         ::testing::Values(KeyCase{"TwoArguments",
                                                   "Loading [file.txt] from [disk]",
                                                   "Loading [] from []",
                                                   {"file.txt", "disk"},
                                                   {8, 24}},
                                           KeyCase{"OneArgument", "a [b] c", "a [] c", {"b"}, {2}},
                                           KeyCase{"EscapedOpening", "a \\[b] c", "a \\[b] c", {}, {}},
                                           KeyCase{
                                               "DoubleBackslash", "a \\\\[b] c", "a \\\\[] c", {"b"}, {4}},
                                           KeyCase{"EscapedAtIndexOne", "\\[b]", "\\[b]", {}, {}},
                                           KeyCase{"EscapedClosing", "[a\\] b", "[a\\] b", {}, {}},
                                           KeyCase{"OpeningLast", "a [", "a [", {}, {}},
                                           KeyCase{"EmptyArgument", "x [] y", "x [] y", {""}, {2}},
                                           KeyCase{"Unclosed", "[a] [b", "[] [b", {"a"}, {0}},
                                           KeyCase{"NoArgument", "plain", "plain", {}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

struct TranslateCase {
    const char* name;
    QString key;
    QString german;
    QString text;
    QString translated;
};

class ContainerTranslate : public ::testing::TestWithParam<TranslateCase> {
protected:
    // The tests below translate into the current language; TearDown goes back to English for those
    // that follow.
    void SetUp() override { zeb_qt_testing::useLanguage(QStringLiteral("de")); }
    void TearDown() override { zeb_qt_testing::useLanguage(QStringLiteral("en")); }
};

} // namespace

TEST_P(ContainerTranslate, PutsTheArgumentsBack) {
    const TranslateCase& c = GetParam();
    Container container;
    container.add(c.key, QStringLiteral("de"), c.german);
    // A German text exists, so the fallback flag makes no difference.
    EXPECT_EQ(container.tr(c.text, true), c.translated);
    EXPECT_EQ(container.tr(c.text, false), c.translated);
}

// A slot without an argument becomes empty, which leaves two spaces in MoreSlots, and an argument
// without a slot is dropped. Escaped brackets lose their backslash. An inserted argument is not
// searched for slots again: v[1 keeps its bracket.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContainerTranslate,
    ::testing::Values(TranslateCase{"InOrder", "Loading [] from []", "Lade [] von []",
                                    "Loading [a.txt] from [disk]", "Lade a.txt von disk"},
                      TranslateCase{"MoreSlots", "Open []", "[] und [] offen", "Open [x]", "x und  offen"},
                      TranslateCase{"FewerSlots", "[] to []", "nach []", "[a] to [b]", "nach a"},
                      TranslateCase{"EscapedBrackets", "Set []", "Setze \\[[]\\]", "Set [3]", "Setze [3]"},
                      TranslateCase{"InsertedBracketsStay", "Use []", "Nimm []", "Use [v[1]", "Nimm v[1"},
                      TranslateCase{"NoArguments", "Stop", "Halt", "Stop", "Halt"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContainerLookup, TextsWithoutItemComeBackOnlyWithFallback) {
    zeb_qt_testing::useLanguage(QStringLiteral("en"));
    Container container;
    container.add(QStringLiteral("Known []"), QStringLiteral("de"), QStringLiteral("Bekannt []"));
    EXPECT_EQ(container.tr(QStringLiteral("Unknown [x]"), true), "Unknown [x]");
    EXPECT_EQ(container.tr(QStringLiteral("Unknown [x]"), false), "");
    // Known, but not in English: the key with its arguments.
    EXPECT_EQ(container.tr(QStringLiteral("Known [y]"), true), "Known y");
    EXPECT_EQ(container.tr(QStringLiteral("Known [y]"), false), "");

    // With a language named, tr() takes the text as the key itself: "Known []" is found, "Known
    // [y]" is not. contains() disregards the argument, so "Known [z]" is found.
    EXPECT_EQ(container.tr(QStringLiteral("Known []"), QStringLiteral("de"), false), "Bekannt []");
    EXPECT_EQ(container.tr(QStringLiteral("Known [y]"), QStringLiteral("de"), true), "Known [y]");
    EXPECT_EQ(container.tr(QStringLiteral("Known [y]"), QStringLiteral("de"), false), "");
    EXPECT_TRUE(container.contains(QStringLiteral("Known [z]")));
    EXPECT_TRUE(container.contains(QStringLiteral("Known [z]"), QStringLiteral("de")));
    EXPECT_FALSE(container.contains(QStringLiteral("Known [z]"), QStringLiteral("fr")));
}

TEST(ContainerMerge, ReplacesWholeItems) {
    auto mine = Container::create();
    mine->add(QStringLiteral("a"), QStringLiteral("de"), QStringLiteral("A-de"));
    mine->add(QStringLiteral("a"), QStringLiteral("fr"), QStringLiteral("A-fr"));
    mine->add(QStringLiteral("b"), QStringLiteral("de"), QStringLiteral("B-de"));
    auto other = Container::create();
    other->add(QStringLiteral("a"), QStringLiteral("es"), QStringLiteral("A-es"));
    other->add(QStringLiteral("c"));
    // The item a is replaced as a whole, so its de and fr texts are gone and only es is left; b
    // stays, and c comes in without a text.
    mine->add(other);
    EXPECT_EQ(mine->keys(), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(mine->item(QStringLiteral("a")).languages(), QStringList{"es"});
    EXPECT_EQ(mine->item(QStringLiteral("b")).tr(QStringLiteral("de"), false), "B-de");
    EXPECT_EQ(mine->item(QStringLiteral("c")).key(), "c");
    EXPECT_EQ(mine->item(QStringLiteral("missing")).key(), "");
    // Merging a container into itself must leave its items in place.
    mine->add(mine);
    EXPECT_EQ(mine->keys().size(), 3);
}
