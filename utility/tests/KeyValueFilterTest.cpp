/*
 * Verifies how a KeyValueFilter changes the top level of a KeyValue table. Each row records
 * operations in a filter, which applyFilter then runs on a table with the same three starting
 * entries; the result is compared entry by entry in table order. The last test reads the
 * operations from an XML environment element instead and applies them the same way. In both, the
 * order of the operations decides the outcome.
 */
#include "util/KeyValueFilter.h"

#include "XmlTestSupport.h"
#include "util/KeyValue.h"
#include "util/XmlSerializer.h"

#include <functional>
#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>

namespace {

using namespace xml_testing;
using Lines = std::vector<std::string>;

// Renders an entry as name=value and marks it if it has children, so that comparing two lists
// checks order, spelling, values and the survival of children at once.
Lines entriesMarkingChildren(const util::KeyValue& table) {
    Lines lines;
    for (auto it = table.beginInOrder(); it != table.endInOrder(); ++it)
        lines.push_back(util::KeyValue::keyFromIterator(it) + "=" + util::KeyValue::valueFromIterator(it) +
                        (util::KeyValue::childrenFromIterator(it).empty() ? "" : " +children"));
    return lines;
}

struct FilterCase {
    const char* label;
    // The table's lambdas are generic; this signature fixes their parameter as a filter reference.
    std::function<void(util::KeyValueFilter&)> build;
    Lines expected;
};

void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.label;
}

class FilterTable : public ::testing::TestWithParam<FilterCase> {};

// Applied to PATH=/bin, Home=/root {sub}, EMPTY=.
TEST_P(FilterTable, ChangesTheTopLevel) {
    util::KeyValue table;
    table.setValue("PATH", "/bin");
    table.setValue("Home", "/root");
    // Gives Home a child, so the rows can tell an entry that was kept from one whose value was set
    // anew.
    table.getChildren("Home").setValue("sub", "1");
    table.setValue("EMPTY", "");
    util::KeyValueFilter filter;
    GetParam().build(filter);
    table.applyFilter(filter);
    EXPECT_EQ(entriesMarkingChildren(table), GetParam().expected);
}

// Names match without regard to case, and an existing entry keeps its own spelling and place.
// Appending puts the separator in front even if the present value is empty, giving EMPTY=;x, but
// an absent entry gets the bare value, X=x. Apart from the lone star, exclude takes its argument
// literally, so P* does not match PATH.
INSTANTIATE_TEST_SUITE_P(
    Table, FilterTable,
    ::testing::Values(FilterCase{"empty", [](auto&) {}, {"PATH=/bin", "Home=/root +children", "EMPTY="}},
                      FilterCase{"exclude all", [](auto& f) { f.exclude("*"); }, {}},
                      FilterCase{"exclude all include Path",
                                 [](auto& f) {
                                     // The include brings back what the exclude before it took
                                     // out, with the value /bin and the table's spelling PATH.
                                     f.exclude("*");
                                     f.include("Path");
                                 },
                                 {"PATH=/bin"}},
                      FilterCase{"exclude all include all",
                                 [](auto& f) {
                                     // Children and the original order come back too.
                                     f.exclude("*");
                                     f.include("*");
                                 },
                                 {"PATH=/bin", "Home=/root +children", "EMPTY="}},
                      FilterCase{"include absent",
                                 [](auto& f) {
                                     // Including a name the table did not have creates no entry.
                                     f.exclude("*");
                                     f.include("NOPE");
                                 },
                                 {}},
                      FilterCase{"exclude ignores case",
                                 [](auto& f) { f.exclude("path"); },
                                 {"Home=/root +children", "EMPTY="}},
                      FilterCase{"star in a name is a name",
                                 [](auto& f) { f.exclude("P*"); },
                                 {"PATH=/bin", "Home=/root +children", "EMPTY="}},
                      FilterCase{"set absent appends",
                                 [](auto& f) { f.set("New", "v"); },
                                 {"PATH=/bin", "Home=/root +children", "EMPTY=", "New=v"}},
                      FilterCase{"set present keeps place, clears children",
                                 [](auto& f) { f.set("HOME", "/tmp"); },
                                 {"PATH=/bin", "Home=/tmp", "EMPTY="}},
                      FilterCase{"append",
                                 [](auto& f) { f.append("path", "/usr/bin", ";"); },
                                 {"PATH=/bin;/usr/bin", "Home=/root +children", "EMPTY="}},
                      FilterCase{"append to empty",
                                 [](auto& f) { f.append("EMPTY", "x", ";"); },
                                 {"PATH=/bin", "Home=/root +children", "EMPTY=;x"}},
                      FilterCase{"append to absent",
                                 [](auto& f) { f.append("X", "x", ":"); },
                                 {"PATH=/bin", "Home=/root +children", "EMPTY=", "X=x"}},
                      FilterCase{"append after exclude keeps",
                                 [](auto& f) {
                                     // The append still finds the old value and extends it to
                                     // /bin:/usr/bin, and the entry stays first. It does not start
                                     // over with /usr/bin alone.
                                     f.exclude("PATH");
                                     f.append("PATH", "/usr/bin", ":");
                                 },
                                 {"PATH=/bin:/usr/bin", "Home=/root +children", "EMPTY="}},
                      FilterCase{"exclude then set keeps",
                                 [](auto& f) {
                                     // The later operation wins, so the earlier exclude does not
                                     // hold back the new entry.
                                     f.exclude("X");
                                     f.set("X", "1");
                                 },
                                 {"PATH=/bin", "Home=/root +children", "EMPTY=", "X=1"}},
                      FilterCase{"set then exclude removes",
                                 [](auto& f) {
                                     // The same two operations reversed leave no X, and the
                                     // lower-case name matches it.
                                     f.set("X", "1");
                                     f.exclude("x");
                                 },
                                 {"PATH=/bin", "Home=/root +children", "EMPTY="}},
                      FilterCase{"cleared",
                                 [](auto& f) {
                                     // Clearing drops the recorded exclude, so the filter acts
                                     // like an empty one.
                                     f.exclude("*");
                                     f.clear();
                                 },
                                 {"PATH=/bin", "Home=/root +children", "EMPTY="}}));

TEST(KeyValueFilterTest, EnvironmentElementsBecomeOperationsInOrder) {
    useSchemaDirectory();
    util::XmlSerializer serializer;
    // The line break and spaces between the elements become a text node, which must not upset the
    // reading of the operations. The last append has no value attribute and is expected to give an
    // empty one.
    const std::string text = document(
        "plugin", "plugin", "environment", "",
        R"(<env:exclude env:filter="*"/><env:include env:filter="Path"/>)"
        "\n  "
        R"(<env:set env:variable="A" env:value="1"/><env:append env:variable="path" env:value="/opt"/>)"
        R"(<env:append env:variable="B"/>)",
        declaration("env", "environment"));
    // From here on this variable hides the document() function, so the text has to be built before
    // it.
    xercesc::DOMDocument* document = serializer.loadFromMem(text.data(), text.size(), true, "env.xml");
    const util::KeyValueFilter filter(document->getDocumentElement());
    // The filter is used after the DOM document is gone, so it must not hold on to any of its
    // nodes.
    document->release();

    EXPECT_FALSE(filter.empty());
    util::KeyValue table;
    table.setValue("PATH", "/bin");
    table.setValue("Other", "x");
    table.applyFilter(filter);
    // PATH is excluded, included again and then extended; the XML names no separator, and a
    // semicolon is expected. Other stays excluded, and A and B are added in the order of their
    // elements.
    EXPECT_EQ(entriesMarkingChildren(table), (Lines{"PATH=/bin;/opt", "A=1", "B="}));
}

} // namespace
