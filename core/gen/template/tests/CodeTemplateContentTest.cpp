#include "TemplateTestSupport.h"
#include "orvogen/CodeTemplate.h"
#include "orvogen/Exceptions.h"
#include "orvoutil/gen/c/CSourceFile.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace template_testing;
using orvoutil::gen::c::CSourceFile;

class CodeTemplateContent : public TemplateFixture {
protected:
    std::string written(const std::shared_ptr<CodeTemplate>& codeTemplate, ServiceLevel level,
                        const std::string& prefix = "my_") {
        const auto file = CSourceFile::create(m_directory.path(), "", "out.c");
        codeTemplate->generate(toolChain, *file, nullptr, sessionAt(level, prefix));
        return textOf(*file);
    }

    std::string written(const std::string& content, ServiceLevel level = ServiceLevel::none) {
        return written(templateFrom(templateDocument(toolChainElement("default", variant(content)))), level);
    }

    // A template of the content, from a document that is not validated: the
    // schema refuses what such documents hold.
    std::string writtenUnchecked(const std::string& content) {
        const project_file::UncheckedDocument document(
            templateDocument(toolChainElement("default", variant(content))));
        return written(CodeTemplate::create(document.document()->getDocumentElement()), ServiceLevel::none);
    }
};

TEST_F(CodeTemplateContent, EveryCodeSectionIsWrittenBackToBack) {
    EXPECT_EQ(written("<tmpl:code>ignored<![CDATA[int a;]]> <!-- note --><![CDATA[\nint b;\n]]></tmpl:code>" +
                      code("int c;")),
              "\nint a;\nint b;\nint c;");
}

TEST_F(CodeTemplateContent, EachCodeSectionIsExpandedOnItsOwn) {
    const CapturedLog log;
    EXPECT_EQ(written("<tmpl:code><![CDATA[x = /*$in(\"a\")]]><![CDATA[**/;]]></tmpl:code>"),
              "\nx = /*$in(\"a\")**/;");
    EXPECT_EQ(log.complaints(),
              std::vector<std::string>{"Warning: A code template contains a non-closed token expression!"});
}

TEST_F(CodeTemplateContent, IncludesGoToTheIncludeListOnceInOrder) {
    EXPECT_EQ(written("<tmpl:include tmpl:file=\"vn/timer.h\" tmpl:type=\"user\"/>" + code("int a;") +
                      "<tmpl:include tmpl:file=\"string.h\" tmpl:type=\"system\"/>"
                      "<tmpl:include tmpl:file=\"vn/timer.h\" tmpl:type=\"user\"/>"),
              "#include \"vn/timer.h\"\n#include <string.h>\n\nint a;");
}

TEST_F(CodeTemplateContent, AnIncludeOfAnotherKindAddsNothing) {
    EXPECT_EQ(
        writtenUnchecked("<tmpl:include tmpl:file=\"vn/timer.h\" tmpl:type=\"User\"/>" + code("int a;")),
        "\nint a;");
}

TEST_F(CodeTemplateContent, AnUnknownElementEndsTheContent) {
    try {
        writtenUnchecked(code("int a;") + "<tmpl:bogus/>");
        ADD_FAILURE() << "no exception";
    } catch (const orvogen::UndefinedCodeTemplateToken& exception) {
        EXPECT_STREQ(exception.what(), "Encountered undefined token tmpl:bogus!");
    }
}

TEST_F(CodeTemplateContent, StateMarkersAreWrittenAtTheDebugLevelOnly) {
    const std::string markers = code("{\n") + "<tmpl:enterRef/><tmpl:leaveRef/>" + code("}\n");
    EXPECT_EQ(written(markers, ServiceLevel::service), "\n{\n}\n");
    EXPECT_EQ(
        written(markers, ServiceLevel::debug),
        "#include \"vn/remote/debug.h\"\n\n{\n\tvn_debug_enterState(1);\n\tvn_debug_leaveState(/*1*/);\n}\n");
}

TEST_F(CodeTemplateContent, TheProgramStepWithoutPrefix) {
    const auto codeTemplate =
        templateFrom(templateDocument(toolChainElement("default", variant("<tmpl:programRef/>"))));
    EXPECT_EQ(written(codeTemplate, ServiceLevel::none, ""),
              "#include \"sfc/sfc.h\"\n#include \"vn/codegen.h\"\n#include \"vn/stdtypes.h\"\n\n"
              "\tstatic vn_sfc_itemCallback_t next = 0;\n"
              "\tnext = sfc_step(next);\n"
              "\tif (!next) {\n"
              "\t\t/* Break the main loop */\n"
              "\t\tbreak;\n"
              "\t}\n");
}

// The board program's main function, with the project's Modbus settings (a
// program generated for debugging keeps the debugger's address 1) and the
// debugger's markers, as written and as gcc reads it.
TEST_F(CodeTemplateContent, TheMainProgramCompiles) {
    project = readProject(projectText(
        "<md:instance md:deviceType=\"Modbus Communication\" md:instanceName=\"Modbus\"><md:configVarExprs>"
        "<md:varExpr md:varname=\"slaveId\" md:value=\"1\"/><md:varExpr md:varname=\"baudRate\" "
        "md:value=\"115200\"/></md:configVarExprs></md:instance>",
        "", ""));
    const std::string text = written(CodeTemplate::create(fixtures() / "main.xml"), ServiceLevel::debug);
    EXPECT_EQ(text, fileText(golden("main.c")));
    EXPECT_TRUE(compiles(text, m_directory.path()));
}

} // namespace
