#include "orvogen/CodeTemplateGenerator.h"

#include "TemplateTestSupport.h"
#include "orvogen/CodeTemplate.h"
#include "orvoutil/gen/c/CSourceFile.h"
#include "util/Exception.h"
#include "util/IndentStream.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace template_testing;
using orvogen::CodeTemplateGenerator;
using orvoutil::gen::c::CSourceFile;

class CodeTemplateGeneratorTest : public TemplateFixture {
protected:
    std::shared_ptr<CSourceFile> source() const {
        return CSourceFile::create(m_directory.path(), "", "out.c");
    }
};

TEST_F(CodeTemplateGeneratorTest, TemplatesWrittenIntoOneFileFollowEachOtherBelowAllTheirIncludes) {
    const auto file = source();
    const auto session = sessionAt(ServiceLevel::none);
    for (const char* name : {"first", "second"}) {
        CodeTemplateGenerator generator(file, nullptr, session);
        templateFrom(
            templateDocument(toolChainElement(
                "default", variant("<tmpl:include tmpl:file=\"" + std::string(name) +
                                   ".h\" tmpl:type=\"user\"/>" + code("int " + std::string(name) + ";\n")))),
            std::string(name) + ".xml")
            ->acceptGenerator(generator);
    }
    EXPECT_EQ(textOf(*file), "#include \"first.h\"\n#include \"second.h\"\n\nint first;\nint second;\n");
}

TEST_F(CodeTemplateGeneratorTest, TheCurrentToolChainChoosesTheAlternative) {
    const auto codeTemplate =
        templateFrom(templateDocument(toolChainElement("default", variant(code("int other;"))) +
                                      toolChainElement(boardToolChainId, variant(code("int board;")))));
    const auto file = source();
    CodeTemplateGenerator generator(file, nullptr, sessionAt(ServiceLevel::none));
    codeTemplate->acceptGenerator(generator);
    EXPECT_EQ(textOf(*file), "\nint board;");

    ToolChainRegistry::setCurrent(util::XmlString());
    EXPECT_THROW(codeTemplate->acceptGenerator(generator), util::Exception);
}

// The step of a block with state, written as the block's own function and in
// place into a subprogram's step function, as the block code writers frame it.
class BlockStep : public CodeTemplateGeneratorTest {
protected:
    std::string written(const std::string& head, bool inPlace, const CodegenSession::TokenMap& tokens) {
        const auto file = source();
        const auto session = sessionAt(ServiceLevel::none);
        session->getTokenMap() = tokens;
        session->setInlineExpansion(inPlace);
        *file << head << " {" << '\n' << util::indent;
        CodeTemplateGenerator generator(file, nullptr, session);
        CodeTemplate::create(fixtures() / "average.xml")->acceptGenerator(generator);
        *file << util::rev_indent << "}" << '\n';
        return textOf(*file);
    }
};

TEST_F(BlockStep, AsTheBlocksFunction) {
    const std::string text =
        written("void my_step_average (my_state_average_t* state, double* mean, double value)", false,
                {{"mean", {"double", ""}}, {"value", {"double ", ""}}});
    EXPECT_EQ(text, "#include <math.h>\n\n"
                    "void my_step_average (my_state_average_t* state, double* mean, double value) {\n"
                    "\tstate->sum += value;\n"
                    "\tstate->count++;\n"
                    "\t*mean = (double)(state->sum / state->count);\n"
                    "}\n");
    EXPECT_TRUE(compiles("typedef struct { double sum; unsigned count; } my_state_average_t;\n" + text,
                         m_directory.path()));
}

TEST_F(BlockStep, InPlace) {
    const std::string text = written("void my_step_sdfmodel_main (void)", true,
                                     {{"mean", {"double", "my_port_2"}},
                                      {"state", {"", "my_state_m[0]"}},
                                      {"value", {"double ", "my_port_1"}}});
    EXPECT_EQ(text, "#include <math.h>\n\n"
                    "void my_step_sdfmodel_main (void) {\n"
                    "\tmy_state_m[0].sum += my_port_1;\n"
                    "\tmy_state_m[0].count++;\n"
                    "\tmy_port_2 = (double)(my_state_m[0].sum / my_state_m[0].count);\n"
                    "}\n");
    EXPECT_TRUE(compiles(
        "struct { double sum; unsigned count; } my_state_m[1];\ndouble my_port_1, my_port_2;\n" + text,
        m_directory.path()));
}

} // namespace
