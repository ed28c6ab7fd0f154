/*
 * Tests how generated C headers and sources collect their includes, frame their body and reach the
 * disk. The fixture supplies a temporary directory as output root; a test creates a file object
 * below it, adds includes and text, and has it written by write() or by dropping its last owner.
 * The result is then compared as whole text read back from disk, or as an include list taken from
 * memory. The last test runs two small generators and compiles their output, so it needs gcc on
 * the search path.
 */
#include "orvoutil/gen/c/CGeneratable.h"
#include "orvoutil/gen/c/CHeaderFile.h"
#include "orvoutil/gen/c/CHeaderFileGenerator.h"
#include "orvoutil/gen/c/CSourceFile.h"
#include "orvoutil/gen/c/CSourceFileGenerator.h"
#include "testing/TestOutput.h"
#include "util/Exception.h"
#include "util/IndentStream.h"

#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using orvoutil::gen::c::CFile;
using orvoutil::gen::c::CHeaderFile;
using orvoutil::gen::c::CInclude;
using orvoutil::gen::c::CSourceFile;

using testing_support::readFile;

std::shared_ptr<CInclude> quoted(const char* path) {
    return CInclude::create(path, CInclude::Quoted);
}
std::shared_ptr<CInclude> angle(const char* path) {
    return CInclude::create(path, CInclude::AngleBracket);
}

// Returns the includes in stored order, each with just its opening delimiter, so that "a.h" and
// <a.h> stay apart: the first gives "a.h with a leading quote, the second <a.h.
std::vector<std::string> includeLines(const CFile& file) {
    std::vector<std::string> lines;
    for (auto it = file.getIncludesBegin(); it != file.getIncludesEnd(); ++it) {
        // Three dereferences are needed: the iterator, the element it yields, and the shared
        // pointer behind that.
        const CInclude& include = ***it;
        lines.push_back((include.includeType() == CInclude::Quoted ? "\"" : "<") +
                        include.filename().string());
    }
    return lines;
}

class CFileTest : public ::testing::Test {
protected:
    // QTemporaryDir deletes the directory with its contents when the fixture is destroyed. That
    // happens after the test body, so file objects local to a test can still write when they are
    // released.
    fs::path base() const { return fs::path(m_dir.path().toStdString()); }

    QTemporaryDir m_dir;
};

// The subdirectory sdf does not exist beforehand, so write() has to create it. The guard comes
// from the path below the output root, sdf/sdf.h, and the includes appear in the order they were
// added, not sorted.
TEST_F(CFileTest, HeaderIsFramedByItsGuardWithIncludesBeforeTheBody) {
    auto header = CHeaderFile::create(base(), "sdf", "sdf.h");
    header->addInclude(angle("stdint.h"));
    header->addInclude(quoted("vn/memory.h"));
    *header << "extern int x;\n";
    header->write(false);
    EXPECT_EQ(readFile(base() / "sdf/sdf.h"), "#ifndef _SDF_SDF_H_\n"
                                              "#define _SDF_SDF_H_\n"
                                              "\n"
                                              "#include <stdint.h>\n"
                                              "#include \"vn/memory.h\"\n"
                                              "\n"
                                              "extern int x;\n"
                                              "\n"
                                              "#endif /* #ifndef _SDF_SDF_H_ */\n");
}

// A header without includes or body still yields its guard, with three empty lines where the
// content would be. A source counts as empty when it has no body, even if it has an include.
TEST_F(CFileTest, EmptyHeaderIsWrittenAndEmptySourceIsNot) {
    auto header = CHeaderFile::create(base(), "", "global.h");
    header->write(false);
    EXPECT_EQ(readFile(base() / "global.h"),
              "#ifndef _GLOBAL_H_\n#define _GLOBAL_H_\n\n\n\n#endif /* #ifndef _GLOBAL_H_ */\n");

    auto source = CSourceFile::create(base(), "", "global.c");
    source->addInclude(quoted("global.h"));
    source->write(false);
    EXPECT_FALSE(source->isWritten());
    EXPECT_FALSE(fs::exists(base() / "global.c"));
    // The include added above is gone after write(), although no file was produced.
    EXPECT_EQ(source->getNumReferencedIncludeFiles(), 0u);
}

// The second "a.h" is dropped and the first keeps its place. <a.h> is a different include because
// the delimiter takes part in the comparison, so five additions leave four entries.
TEST_F(CFileTest, IncludesKeepTheOrderOfTheirFirstAdditionWithoutDuplicates) {
    auto source = CSourceFile::create(base(), "", "order.c");
    for (const char* name : {"c.h", "a.h", "b.h", "a.h"}) {
        source->addInclude(quoted(name));
    }
    source->addInclude(angle("a.h"));
    EXPECT_EQ(includeLines(*source), (std::vector<std::string>{"\"c.h", "\"a.h", "\"b.h", "<a.h"}));
    EXPECT_EQ(source->getNumReferencedIncludeFiles(), 4u);
}

// The first argument is the anchor and the second the include to insert. An anchor that is not in
// the list puts the new include at the end, as with last.h. An include already present is not
// moved: c.h stays last of the original three although a.h is named as its anchor.
TEST_F(CFileTest, IncludeWithAnAnchorGoesDirectlyBeforeIt) {
    auto source = CSourceFile::create(base(), "", "anchor.c");
    for (const char* name : {"a.h", "b.h", "c.h"}) {
        source->addInclude(quoted(name));
    }
    source->addInclude(quoted("b.h"), quoted("first.h"));
    source->addInclude(quoted("missing.h"), quoted("last.h"));
    source->addInclude(quoted("a.h"), quoted("c.h"));
    EXPECT_EQ(includeLines(*source),
              (std::vector<std::string>{"\"a.h", "\"first.h", "\"b.h", "\"c.h", "\"last.h"}));
}

class IncludeGuard : public ::testing::TestWithParam<std::pair<std::string, std::string>> {};

TEST_P(IncludeGuard, IsDerivedFromTheRelativePath) {
    EXPECT_EQ(CHeaderFile::generateIncludeGuard(GetParam().first), GetParam().second);
}

// Letters become upper case, other bytes become underscores, and one underscore is put at either
// end. The replacement works on bytes: in the last case the slash, the two UTF-8 bytes of the
// umlaut and the dot give four underscores between B and H.
INSTANTIATE_TEST_SUITE_P(CHeaderFile, IncludeGuard,
                         ::testing::Values(std::make_pair("gen/my-file.h", "_GEN_MY_FILE_H_"),
                                           std::make_pair("sdf/sdf.h", "_SDF_SDF_H_"),
                                           std::make_pair("global.h", "_GLOBAL_H_"),
                                           std::make_pair("a b/\xc3\xa4.h", "_A_B____H_")));

// A fourth argument replaces the guard that would otherwise be derived from gen/x.h.
TEST_F(CFileTest, GivenGuardIsUsedUnchanged) {
    auto header = CHeaderFile::create(base(), "gen", "x.h", "MY_GUARD");
    EXPECT_EQ(header->includeGuard(), "MY_GUARD");
}

// An include made from a file object takes the path relative to the output root, not the absolute
// one. It equals an include made from the same text, provided the delimiter is the same too.
TEST_F(CFileTest, IncludeOfAGeneratedFileUsesItsRelativePath) {
    auto header = CHeaderFile::create(base(), "sdf", "model.h");
    auto include = CInclude::create(header, CInclude::Quoted);
    EXPECT_EQ(include->filename().string(), "sdf/model.h");
    EXPECT_EQ(*include, *quoted("sdf/model.h"));
    EXPECT_NE(*include, *angle("sdf/model.h"));
}

// After a successful write, neither a second write(true) nor the release of the last owner may
// touch the file. The reset comes before the read because releasing a file object can itself
// trigger a write.
TEST_F(CFileTest, OnlyTheFirstWriteReachesTheDisk) {
    auto source = CSourceFile::create(base(), "", "once.c");
    source->addInclude(quoted("a.h"));
    *source << "int a;\n";
    source->write(false);
    source->addInclude(quoted("late.h"));
    *source << "int late;\n";
    source->write(true);
    source.reset();
    EXPECT_EQ(readFile(base() / "once.c"), "#include \"a.h\"\n\nint a;\n");
}

TEST_F(CFileTest, FailedWriteKeepsTheIncludes) {
    // A regular file now occupies the name of the output directory, so creating that directory
    // must fail. The stream is a temporary and is closed at the end of the statement.
    std::ofstream(base() / "blocked") << "";
    auto source = CSourceFile::create(base(), "blocked", "x.c");
    source->addInclude(quoted("a.h"));
    *source << "int x;\n";
    EXPECT_THROW(source->write(false), util::ErrorCreatingDirectory);
    // A failed write must leave includes and body in place, so that the same object can be written
    // again once the obstacle is removed.
    EXPECT_EQ(source->getNumReferencedIncludeFiles(), 1u);
    fs::remove(base() / "blocked");
    source->write(false);
    EXPECT_EQ(readFile(base() / "blocked/x.c"), "#include \"a.h\"\n\nint x;\n");
}

TEST(CGeneratable, CollectsIncludesOnceInInsertionOrder) {
    struct Element : orvoutil::gen::c::CGeneratable {
        // The override is empty because just the include list of the base class is tested.
        void acceptGenerator(orvoutil::gen::Generator&) override {}
    } element;
    element.addInclude(quoted("b.h"));
    element.addInclude(quoted("a.h"));
    element.addInclude(quoted("b.h"));
    // The copy has a list of its own: clearing the original afterwards must not empty it.
    Element copy = element;
    element.clearIncludes();
    EXPECT_EQ(element.getIncludesBegin(), element.getIncludesEnd());
    std::vector<std::string> names;
    for (auto it = copy.getIncludesBegin(); it != copy.getIncludesEnd(); ++it) {
        names.push_back((**it)->filename().string());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"b.h", "a.h"}));
}

// Generators that fill a header and a source the way the code generator does.
class CounterHeaderGenerator : public orvoutil::gen::c::CHeaderFileGenerator {
public:
    using CHeaderFileGenerator::CHeaderFileGenerator;
    // The include goes through the header file object rather than into the body text, which places
    // it inside the guard and ahead of the struct that needs uint32_t.
    void generate() {
        headerFile()->addInclude(angle("stdint.h"));
        file() << "typedef struct {" << util::indent << std::endl
               << "uint32_t count;" << std::endl
               << util::rev_indent << "} counter_t;" << std::endl
               << std::endl
               << "void counter_step(counter_t* counter);" << std::endl;
    }
};

class CounterSourceGenerator : public orvoutil::gen::c::CSourceFileGenerator {
public:
    CounterSourceGenerator(const std::shared_ptr<CSourceFile>& source,
                           const std::shared_ptr<CHeaderFile>& header)
        : CSourceFileGenerator(source), m_header(header) {}
    void generate() {
        // Twice, so that the guard is exercised.
        sourceFile()->addInclude(CInclude::create(m_header, CInclude::Quoted));
        // This path is relative to the output root, while counter.c lies in gen itself. The
        // compiler therefore finds it through the -I option and not next to the source.
        file() << "#include \"" << m_header->getRelativePath().string() << "\"" << std::endl
               << std::endl
               << "void counter_step(counter_t* counter)" << std::endl
               << "{" << util::indent << std::endl
               << "counter->count++;" << std::endl
               << util::rev_indent << "}" << std::endl;
    }

private:
    // Shared ownership: while this generator lives, resetting the caller's pointer does not
    // release the header.
    std::shared_ptr<CHeaderFile> m_header;
};

// Both generators are temporaries, so they are gone at the end of their statements and cannot hold
// the files back. The two resets must come before gcc starts, since they are what puts the files
// on disk.
TEST_F(CFileTest, GeneratedHeaderAndSourceCompileWithGcc) {
    auto header = CHeaderFile::create(base(), "gen", "counter.h");
    auto source = CSourceFile::create(base(), "gen", "counter.c");
    CounterHeaderGenerator(header).generate();
    CounterSourceGenerator(source, header).generate();
    // Released by their last owners, the files are written with their framing.
    header.reset();
    source.reset();

    QProcess gcc;
    gcc.start("gcc", {"-std=c11", "-Wall", "-Wextra", "-Werror", "-pedantic", "-I",
                      QString::fromStdString(base().string()), "-c",
                      QString::fromStdString((base() / "gen/counter.c").string()), "-o",
                      QString::fromStdString((base() / "counter.o").string())});
    // Waits without a time limit. The result is false if gcc could not be started, and the test
    // then stops instead of judging an exit code that means nothing.
    ASSERT_TRUE(gcc.waitForFinished(-1));
    EXPECT_EQ(gcc.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(gcc.exitCode(), 0) << gcc.readAllStandardError().toStdString();
    EXPECT_TRUE(fs::exists(base() / "counter.o"));
}

} // namespace
