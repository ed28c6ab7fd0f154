/*
 * Pins down how resolveVariables replaces ${name} references, optionally with a suffix after a
 * colon, by values from a table. The fixture fills one table, and each row gives an input, the
 * expected output and the expected return value, which tells whether a reference was replaced. Two
 * further tests use tables of their own for the empty name and for registry references in a
 * Config.
 */
#include "util/Config.h"
#include "util/KeyValue.h"

#include <gtest/gtest.h>

namespace {

struct ExpansionCase {
    const char* text;
    const char* expanded;
    bool replaced;
};

// GoogleTest finds this function by argument lookup and shows the input text in failure messages
// instead of the bytes of the struct.
void PrintTo(const ExpansionCase& c, std::ostream* os) {
    *os << c.text;
}

class TableExpansion : public ::testing::TestWithParam<ExpansionCase> {
protected:
    TableExpansion() {
        m_table.setValue("A", "x");
        m_table.setValue("Dir", "C:\\a\\b");
        m_table.setValue("Mixed", "c:/x/${B/C}/y");
        m_table.setValue("Open", "a/${B/c/d");
        m_table.setValue("Ref", "${B}");
        // Sits below A, not at the top level, so ${Child} must stay unexpanded.
        m_table.getChildren("A").setValue("Child", "no");
    }

    util::KeyValue m_table;
};

TEST_P(TableExpansion, ReplacesKnownNamesInOnePass) {
    const ExpansionCase& c = GetParam();
    // The old content must be replaced even when no reference is, as in the row with the empty
    // text.
    std::string output = "stale";
    EXPECT_EQ(m_table.resolveVariables(c.text, &output), c.replaced);
    EXPECT_EQ(output, c.expanded);
    // The output argument is optional, and leaving it out must not change the result.
    EXPECT_EQ(m_table.resolveVariables(c.text), c.replaced);
}

// Inserted values are not scanned again, so ${Ref} ends as ${B}. A slash or backslash suffix
// converts separators: ${Dir:/} gives C:/a/b, while the suffix abc changes nothing. Conversion
// leaves alone the slashes in a reference inside the value, and those after an unclosed one. ${Q:}
// loses its colon although the call returns false, so false does not mean that the text is
// identical.
INSTANTIATE_TEST_SUITE_P(
    Table, TableExpansion,
    ::testing::Values(ExpansionCase{"${A}", "x", true}, ExpansionCase{"${a}", "x", true},
                      ExpansionCase{"pre${A}post", "prexpost", true}, ExpansionCase{"${B}", "${B}", false},
                      ExpansionCase{"no references", "no references", false}, ExpansionCase{"", "", false},
                      ExpansionCase{"${Dir:/}", "C:/a/b", true},
                      ExpansionCase{"${Dir:abc}", "C:\\a\\b", true},
                      ExpansionCase{"${Mixed:\\}", "c:\\x\\${B/C}\\y", true},
                      ExpansionCase{"${Open:\\}", "a\\${B/c/d", true},
                      ExpansionCase{"${Q:/}", "${Q:/}", false}, ExpansionCase{"${Q:}", "${Q}", false},
                      ExpansionCase{"${A and more", "${A and more", false},
                      ExpansionCase{"${A}${A", "x${A", true}, ExpansionCase{"${${A}}", "${${A}}", false},
                      ExpansionCase{"${Ref}", "${B}", true}, ExpansionCase{"${Child}", "${Child}", false},
                      ExpansionCase{"${}", "${}", false}));

TEST(ExpansionTest, TheEmptyNameIsAnEntryLikeAnyOther) {
    util::KeyValue table;
    table.setValue("", "empty");
    std::string output;
    EXPECT_TRUE(table.resolveVariables("<${}>", &output));
    EXPECT_EQ(output, "<empty>");
}

// There is no registry here: registry references stay as written, in a
// Config as in any table.
TEST(ExpansionTest, RegistryReferencesStayUnexpanded) {
    util::Config config;
    config.setValue("TOOL", "gcc");
    std::string output;
    // True comes from ${TOOL} alone; the next call has just a registry reference and returns
    // false.
    EXPECT_TRUE(config.resolveVariables("${:winreg:HKEY_LOCAL_MACHINE\\SOFTWARE\\X:Path}/${TOOL}", &output));
    EXPECT_EQ(output, "${:winreg:HKEY_LOCAL_MACHINE\\SOFTWARE\\X:Path}/gcc");
    EXPECT_FALSE(config.resolveVariables("${:winreg:HKEY_CURRENT_USER\\Software\\Y}", &output));
    EXPECT_EQ(output, "${:winreg:HKEY_CURRENT_USER\\Software\\Y}");
}

} // namespace
