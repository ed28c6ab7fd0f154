/*
 * Checks the exact wording of the exception classes and the stream output of printable objects.
 * Each row of a table pairs a function that builds one exception with the text expected from it;
 * the parameterized test calls that function and compares what() with the text. Because the
 * expected strings are complete, a changed period, quote or line break in a message fails a row.
 * Separate tests cover copying an exception and writing a printable object with operator<<.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "util/Exception.h"
#include "util/Printable.h"

namespace {

struct MessageCase {
    const char* name;
    // The lambdas in the table return derived types, which are sliced when converted to
    // util::Exception here. The message must therefore live in the base part: a derived class that
    // composed its text in its own override of what() would fail its row.
    std::function<util::Exception()> make;
    std::string message;
};

class ExceptionMessageTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(ExceptionMessageTest, HasItsExactMessage) {
    const util::Exception error = GetParam().make();
    EXPECT_EQ(std::string(error.what()), GetParam().message);
}

// Holds a double quote and an ampersand, the two characters that tell escaped from raw paths.
// Where a message escapes the path, each of them gets an ampersand in front, so a"b&c becomes
// a&"b&&c; the Load and Save rows expect the path unchanged between plain quotes.
const std::string quotingPath = "dir/a\"b&c";

// With an empty reason the period follows the quoted path directly; otherwise a colon, a space and
// the reason come before it. The lambda at the end turns each row's name into a test name, so
// names must be unique and use just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Messages, ExceptionMessageTest,
    ::testing::Values(
        MessageCase{"Base", [] { return util::Exception("plain"); }, "plain"},
        MessageCase{"BaseDefault", [] { return util::Exception(); }, ""},
        MessageCase{"CMake", [] { return util::CMakeException("cmake said no"); }, "cmake said no"},
        MessageCase{"DirectoryNotFound", [] { return util::DirectoryNotFoundException("/tmp/x"); },
                    "Directory '\"/tmp/x\"' does not exist!"},
        MessageCase{"DirectoryNotFoundEscaped", [] { return util::DirectoryNotFoundException(quotingPath); },
                    "Directory '\"dir/a&\"b&&c\"' does not exist!"},
        MessageCase{"CreatingDirectoryNoReason", [] { return util::ErrorCreatingDirectory("out/gen", ""); },
                    "Error creating directory \"out/gen\"."},
        MessageCase{"CreatingDirectoryReason",
                    [] { return util::ErrorCreatingDirectory("out/gen", "Permission denied"); },
                    "Error creating directory \"out/gen\": Permission denied."},
        MessageCase{"CreatingDirectoryEscaped", [] { return util::ErrorCreatingDirectory(quotingPath, ""); },
                    "Error creating directory \"dir/a&\"b&&c\"."},
        MessageCase{"WritingNoReason", [] { return util::ErrorWritingToFile("main.c", ""); },
                    "Error writing to file \"main.c\"."},
        MessageCase{"WritingReason", [] { return util::ErrorWritingToFile("main.c", "disk full"); },
                    "Error writing to file \"main.c\": disk full."},
        MessageCase{"WritingEscaped", [] { return util::ErrorWritingToFile(quotingPath, "R"); },
                    "Error writing to file \"dir/a&\"b&&c\": R."},
        MessageCase{"Attribute", [] { return util::ErrorFetchingAttributeException("md:showData"); },
                    "Error fetching attribute 'md:showData'."},
        MessageCase{"AttributeEmpty", [] { return util::ErrorFetchingAttributeException(""); },
                    "Error fetching attribute ''."},
        MessageCase{"ChildElement", [] { return util::ErrorFetchingChildElementException("kv:value"); },
                    "Error fetching child element 'kv:value'."},
        MessageCase{"ChildElementDefault", [] { return util::ErrorFetchingChildElementException(); },
                    "Error fetching child element ''."},
        MessageCase{"ElementContents", [] { return util::ErrorFetchingElementContentsException("name"); },
                    "Error fetching element contents 'name'."},
        MessageCase{"ElementContentsDefault", [] { return util::ErrorFetchingElementContentsException(); },
                    "Error fetching element contents ''."},
        MessageCase{"ParserStartUp", [] { return util::ErrorInitializingXmlParserException("no memory"); },
                    "Error initializing xml parser: \nno memory\n"},
        MessageCase{"Load", [] { return util::ErrorLoadingXmlFileException(quotingPath, "bad root"); },
                    "Failed to load file \"dir/a\"b&c\".\nbad root\n"},
        MessageCase{"Save", [] { return util::ErrorSavingXmlFileException(quotingPath, "read-only"); },
                    "Failed to save \"dir/a\"b&c\".\nread-only\n"}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

// The characters are compared, not the pointers, so the copy may keep its text in a buffer of its
// own.
TEST(ExceptionTest, CopiesKeepTheMessageAndTheDirectory) {
    const util::DirectoryNotFoundException original("/opt/tolvane");
    const util::DirectoryNotFoundException copy = original;
    EXPECT_STREQ(copy.what(), original.what());
    EXPECT_EQ(copy.getDirectory(), std::filesystem::path("/opt/tolvane"));
}

class Point : public util::Printable {
protected:
    // Being protected, this can be reached from the test through operator<< but not by a direct
    // call.
    void printOn(std::ostream& stream) const override { stream << "(1, 2)"; }
};

// Comparing addresses proves that the operator hands back its own argument, which chaining depends
// on. The first write stays in the buffer, so the final text contains the point twice.
TEST(PrintableTest, WritingReturnsTheSameStream) {
    std::ostringstream out;
    std::ostream& returned = out << Point();
    EXPECT_EQ(&returned, &out);
    out << Point() << " end";
    EXPECT_EQ(out.str(), "(1, 2)(1, 2) end");
}

} // namespace
