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
        EntryCase{"no document", "<h><topic id='a'>", "a", 0, ""}));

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
