#include "TemplateTestSupport.h"
#include "orvogen/CodeTemplate.h"
#include "orvoutil/gen/c/CSourceFile.h"
#include "util/Exception.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace template_testing;
using orvoutil::gen::c::CSourceFile;

// A source file with two regions of the section "step", markers "a" and "b"
// around one more region, and a token the reference expands.
const std::string referencedSource = "#include <stdio.h>\n"
                                     "int before; /* @step */   first = 1;  \n"
                                     "\tsecond = /*$in(\"x\")**/;\n"
                                     "  third = 3; /* step@ */ after\n"
                                     "/* @a */\n"
                                     "between;\n"
                                     "/* @b */\n"
                                     "/* @step */\n"
                                     "fourth = 4;\n"
                                     "/* step@ */";

class CodeReference : public TemplateFixture {
protected:
    // The body a template with a codeRef of these attributes writes, the
    // source lying beside the template in `directory`.
    std::string written(const std::string& attributes, const std::filesystem::path& directory = "templates") {
        m_directory.file(directory / "block.c", referencedSource);
        return writtenBy(templateAt(directory / "block.xml", attributes));
    }

    std::shared_ptr<CodeTemplate> templateAt(const std::filesystem::path& path, const std::string& attributes,
                                             const std::string& source = "block.c") {
        return templateFrom(
            templateDocument(toolChainElement(
                "default", variant("<tmpl:codeRef tmpl:file=\"" + source + "\" " + attributes + "/>"))),
            path);
    }

    std::string writtenBy(const std::shared_ptr<CodeTemplate>& codeTemplate) {
        const auto file = CSourceFile::create(m_directory.path(), "", "out.c");
        codeTemplate->generate(toolChain, *file, nullptr, sessionAt(ServiceLevel::none));
        return textOf(*file);
    }

    // The message of the util::Exception that writing throws.
    std::string refusal(const std::shared_ptr<CodeTemplate>& codeTemplate) {
        try {
            writtenBy(codeTemplate);
        } catch (const util::Exception& exception) {
            return exception.what();
        }
        return "no exception";
    }
};

TEST_F(CodeReference, ASectionYieldsEachOfItsRegionsTrimmedAtTheMarkers) {
    EXPECT_EQ(written("tmpl:section=\"step\""), "\nfirst = 1;\n\tsecond = x;\nthird = 3;\nfourth = 4;\n");
}

TEST_F(CodeReference, BeginAndEndMarkersYieldWhatLiesBetween) {
    EXPECT_EQ(written("tmpl:begin=\"a\" tmpl:end=\"b\""), "\nbetween;\n");
}

TEST_F(CodeReference, WithoutSectionOrMarkerPairTheWholeFileIsTaken) {
    const std::string whole = "\n#include <stdio.h>\nint before; /* @step */   first = 1;  \n\tsecond = x;\n"
                              "  third = 3; /* step@ */ after\n/* @a */\nbetween;\n/* @b */\n/* @step */\n"
                              "fourth = 4;\n/* step@ */\n";
    EXPECT_EQ(written(""), whole);
    EXPECT_EQ(written("tmpl:begin=\"a\""), whole);
}

TEST_F(CodeReference, ASectionAndAMarkerPairAreRefused) {
    m_directory.file("templates/block.c", referencedSource);
    EXPECT_EQ(
        refusal(templateAt("templates/block.xml", "tmpl:section=\"s\" tmpl:begin=\"a\" tmpl:end=\"b\"")),
        "Code references must either use section attribute or begin/end attributes, but not both!");
}

TEST_F(CodeReference, AMissingFileIsNamed) {
    EXPECT_EQ(refusal(templateAt("templates/block.xml", "")),
              "Unable to open \"" + (m_directory.path() / "templates/block.c").string() +
                  "\", which is referenced from within a code template!");
}

TEST_F(CodeReference, TheSourceIsFoundBesideTheTemplateWhateverItsDirectoryIsCalled) {
    EXPECT_EQ(written("tmpl:begin=\"a\" tmpl:end=\"b\"", "a b%20c/ü"), "\nbetween;\n");
}

TEST_F(CodeReference, AFileOutsideTheTemplatesDirectoryIsRefused) {
    m_directory.file("secret.c", "int secret;\n");
    m_directory.file("templates/block.c", referencedSource);
    for (const std::string& outside :
         {std::string("../secret.c"), (m_directory.path() / "secret.c").string()})
        EXPECT_EQ(refusal(templateAt("templates/block.xml", "", outside)),
                  "The code template \"" + (m_directory.path() / "templates/block.xml").string() +
                      "\" refers to \"" + outside + "\", which lies outside the template's directory!");
}

} // namespace
