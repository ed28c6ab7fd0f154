#include "tolvane/HelpContextMap.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

tolvane::HelpContextMap mapOf(const char* document) {
    QByteArray bytes(document);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    tolvane::HelpContextMap map;
    map.read(buffer);
    return map;
}

struct EntryCase {
    const char* what;
    const char* document;
    const char* topic;
    int context;
    const char* page;
};

class HelpContextMapEntries : public ::testing::TestWithParam<EntryCase> {};

TEST_P(HelpContextMapEntries, ReadAsTheHelpExpects) {
    const EntryCase c = GetParam();
    const tolvane::HelpContextMap map = mapOf(c.document);
    EXPECT_EQ(map.context(QString::fromUtf8(c.topic)), c.context) << c.what;
    EXPECT_EQ(map.page(c.context), QString::fromUtf8(c.page)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpContextMapEntries,
    ::testing::Values(
        EntryCase{"main", "<h><topic id='a'><main value='7' page='a.html'/></topic></h>", "a", 7, "a.html"},
        EntryCase{"sub", "<h><topic id='a'><sub name='dialog' value='8' page='a.html#d'/></topic></h>",
                  "a/dialog", 8, "a.html#d"},
        EntryCase{"topics stand anywhere",
                  "<h><x><topic id='a'><main value='3' page='p.html'/></topic></x></h>", "a", 3, "p.html"},
        EntryCase{"sub without name", "<h><topic id='a'><sub name='' value='8' page='a.html'/></topic></h>",
                  "a/", 0, ""},
        EntryCase{"zero", "<h><topic id='a'><main value='0' page='a.html'/></topic></h>", "a", 0, ""},
        EntryCase{"negative", "<h><topic id='a'><main value='-4' page='a.html'/></topic></h>", "a", 0, ""},
        EntryCase{"not a number", "<h><topic id='a'><main value='x1' page='a.html'/></topic></h>", "a", 0,
                  ""},
        EntryCase{"no page", "<h><topic id='a'><main value='5'/></topic></h>", "a", 0, ""},
        EntryCase{"page outside the folder",
                  "<h><topic id='a'><main value='5' page='../../etc/passwd'/></topic></h>", "a", 0, ""},
        EntryCase{"absolute page", "<h><topic id='a'><main value='5' page='/etc/passwd'/></topic></h>", "a",
                  0, ""},
        EntryCase{"other children", "<h><topic id='a'><other value='5' page='a.html'/></topic></h>", "a", 0,
                  ""},
        EntryCase{"later entry wins",
                  "<h><topic id='a'><main value='5' page='a.html'/></topic><topic id='a'><main value='6' "
                  "page='b.html'/></topic></h>",
                  "a", 6, "b.html"},
        EntryCase{"topics are case-sensitive", "<h><topic id='a'><main value='5' page='a.html'/></topic></h>",
                  "A", 0, ""},
        EntryCase{"no document", "<h><topic id='a'>", "a", 0, ""},
        // Topics count in the order they begin, and each one's own children
        // in theirs: the inner topic begins later and wins.
        EntryCase{"a later topic inside an earlier one",
                  "<h><topic id='a'><topic id='a'><main value='6' page='b.html'/></topic>"
                  "<main value='5' page='a.html'/></topic></h>",
                  "a", 6, "b.html"},
        EntryCase{"the main of an enclosing topic",
                  "<h><topic id='a'><topic id='b'><main value='6' page='b.html'/></topic>"
                  "<main value='5' page='a.html'/></topic></h>",
                  "a", 5, "a.html"}));

// Topics nested `depth` elements deep below the root, the deepest with an entry.
QByteArray nestedTopics(int depth) {
    QByteArray document = "<h>";
    for (int level = 0; level < depth; ++level)
        document += "<topic id='t" + QByteArray::number(level) + "'>";
    document += "<main value='9' page='deep.html'/>";
    for (int level = 0; level < depth; ++level)
        document += "</topic>";
    return document + "</h>";
}

struct ReadCase {
    const char* what;
    QByteArray document;
    bool read;
    const char* error;
};

// The map is read in one pass, and a document nested deeper than any of
// ours (256 levels, as the project reader allows) is refused with a reason.
TEST(HelpContextMap, ReadsADocumentOfBoundedNestingOrSaysWhyNot) {
    const ReadCase cases[] = {
        {"nesting at the bound", nestedTopics(254), true, ""},
        {"nesting past the bound", nestedTopics(255), false, "nested deeper than 256 levels"},
        {"nesting far past the bound", nestedTopics(100000), false, "nested deeper than 256 levels"},
        {"not XML", "help", false, "line 1"},
        {"unfinished", "<h><topic id='a'>", false, "line 1"},
    };
    for (const ReadCase& c : cases) {
        QByteArray bytes = c.document;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        tolvane::HelpContextMap map;
        EXPECT_EQ(map.read(buffer), c.read) << c.what;
        EXPECT_TRUE(map.errorString().contains(QString::fromLatin1(c.error)))
            << c.what << ": " << map.errorString().toStdString();
        EXPECT_EQ(map.context(QStringLiteral("t253")), c.read ? 9 : 0) << c.what;
        EXPECT_EQ(map.empty(), !c.read) << c.what;
    }
}

struct FallbackCase {
    const char* topic;
    int context;
};

class HelpContextFallback : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(HelpContextFallback, DropsTheVariantOnlyWhenTheTopicHasNoEntry) {
    const tolvane::HelpContextMap map =
        mapOf("<h>"
              "<topic id='T'><main value='1' page='t.html'/>"
              "<sub name='S' value='2' page='t.html#s'/></topic>"
              "<topic id='T|V'><sub name='own' value='3' page='v.html'/></topic>"
              "<topic id='A/B'><main value='4' page='ab.html'/></topic>"
              "</h>");
    EXPECT_EQ(map.contextWithFallback(QString::fromUtf8(GetParam().topic)), GetParam().context)
        << GetParam().topic;
}

INSTANTIATE_TEST_SUITE_P(Cases, HelpContextFallback,
                         ::testing::Values(FallbackCase{"T", 1}, FallbackCase{"T|V", 1},
                                           FallbackCase{"T|V/S", 2}, FallbackCase{"T|V/own", 3},
                                           FallbackCase{"T|V/X", 0}, FallbackCase{"T|W/S", 2},
                                           FallbackCase{"A/B|C", 0}, FallbackCase{"U|V", 0},
                                           FallbackCase{"T/S", 2}, FallbackCase{"", 0}));

} // namespace
