#include "orvogen/CodeTemplate.h"

#include "TemplateTestSupport.h"
#include "orvogen/Exceptions.h"
#include "orvogen/gen/GenericVisitor.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvoutil/gen/c/CSourceFile.h"
#include "util/Exception.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace template_testing;
using orvogen::sdf::ActorTypeSpecialization;
using orvoutil::gen::c::CSourceFile;

class CodeTemplateTest : public TemplateFixture {
protected:
    // The body that the template writes for the block's specialization.
    std::string written(const std::shared_ptr<CodeTemplate>& codeTemplate,
                        const std::shared_ptr<ActorTypeSpecialization>& specialization = nullptr) {
        const auto file = CSourceFile::create(m_directory.path(), "", "out.c");
        codeTemplate->generate(toolChain, *file, specialization, sessionAt(ServiceLevel::none));
        return textOf(*file);
    }

    // Constant blocks c_float, c_double and c_int16 whose type template T is
    // bound to float, double and int16; the block "sum" has no type template.
    void readBlocks() {
        project = readProject(
            projectText("",
                        constantSpecialization("cf", "float") + constantSpecialization("cd", "double") +
                            constantSpecialization("ci", "int16"),
                        constantBlock("c_float", "cf") + constantBlock("c_double", "cd") +
                            constantBlock("c_int16", "ci") + installedBlock("sum", "ZEB GmbH Addition")));
    }

    std::shared_ptr<ActorTypeSpecialization> block(const char* name) const {
        const auto& model = orvogen::model::Project::sdfModelFromIterator(project->getSDFModelsBegin());
        return model->getSDFGraph()->getActorByName(util::XmlString(name))->getActorTypeSpecialization();
    }
};

struct ToolChainChoice {
    const char* name;
    std::string toolChains;
    std::string written;
};

const ToolChainChoice toolChainChoices[] = {
    {"DefaultServesEveryToolChain", toolChainElement("default", variant(code("d"))), "d"},
    {"OwnToolChainBeforeDefault",
     toolChainElement(boardToolChainId, variant(code("own"))) +
         toolChainElement("default", variant(code("d"))),
     "own"},
    {"OwnToolChainAfterDefault",
     toolChainElement("default", variant(code("d"))) +
         toolChainElement(boardToolChainId, variant(code("own"))),
     "own"},
    {"LaterDefaultReplacesEarlier",
     toolChainElement("default", variant(code("first"))) +
         toolChainElement("default", variant(code("second"))),
     "second"},
    {"FirstVariantWithoutBlock",
     toolChainElement("default", variant(code("first")) + variant(code("second"))), "first"},
    {"VariantWithoutContentWritesNothing", toolChainElement("default", "<tmpl:variant/>"), ""},
};

class ToolChainChoiceTest : public CodeTemplateTest, public ::testing::WithParamInterface<ToolChainChoice> {};

TEST_P(ToolChainChoiceTest, WritesTheAlternativeOfTheToolChain) {
    // A source file with an empty body is not written at all.
    const std::string& body = GetParam().written;
    EXPECT_EQ(written(templateFrom(templateDocument(GetParam().toolChains))),
              body.empty() ? "" : "\n" + body);
}

INSTANTIATE_TEST_SUITE_P(Templates, ToolChainChoiceTest, ::testing::ValuesIn(toolChainChoices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CodeTemplateTest, WithoutAlternativeForTheToolChainNothingIsWritten) {
    const auto codeTemplate =
        templateFrom(templateDocument(toolChainElement("cortex-m0-other", variant(code("x")))));
    EXPECT_THROW(
        {
            try {
                written(codeTemplate);
            } catch (const orvogen::CodeTemplateSpecializationNotFound& exception) {
                EXPECT_STREQ(exception.what(), "No matching specialization for code template.");
                throw;
            }
        },
        orvogen::CodeTemplateSpecializationNotFound);
}

TEST_F(CodeTemplateTest, WithoutCurrentToolChainTheTemplateIsRefusedByName) {
    const auto codeTemplate = templateFrom(templateDocument(toolChainElement("default", variant(code("x")))));
    const auto file = CSourceFile::create(m_directory.path(), "", "out.c");
    try {
        codeTemplate->generate(nullptr, *file, nullptr, sessionAt(ServiceLevel::none));
        ADD_FAILURE() << "no exception";
    } catch (const util::Exception& exception) {
        EXPECT_EQ(std::string(exception.what()), "No tool chain is current, so the code template \"" +
                                                     (m_directory.path() / "template.xml").string() +
                                                     "\" cannot be expanded!");
    }
}

// Variants tried in order for each block: the name of the first that matches.
struct VariantChoice {
    const char* name;
    std::string variants;
    std::vector<std::pair<const char*, std::string>> written;
};

const VariantChoice variantChoices[] = {
    {"TypedVariantBeforeGeneralOne",
     variant(code("float"), typeTemplate("T", specialization("float"))) + variant(code("general")),
     {{"c_float", "float"}, {"c_double", "general"}, {"sum", "float"}}},
    {"GroupAdmitsItsMembers",
     variant(code("real"), typeTemplate("T", specialization("bool") + specializationGroup("group_real"))) +
         variant(code("other")),
     {{"c_float", "real"}, {"c_double", "real"}, {"c_int16", "other"}}},
    {"FirstMatchingVariantWins",
     variant(code("first"), typeTemplate("T", specializationGroup("group_numeric"))) +
         variant(code("second"), typeTemplate("T", specialization("int16"))),
     {{"c_int16", "first"}}},
    {"UnknownTypeTemplateMatchesOnlyBlocksWithoutTemplates",
     variant(code("u"), typeTemplate("U", specialization("float"))) + variant(code("general")),
     {{"c_float", "general"}, {"sum", "u"}}},
    {"SecondMentionOfATemplateIsPassedOver",
     variant(code("twice"), typeTemplate("T", specialization("double")) + typeTemplate("T", "")) +
         variant(code("general")),
     {{"c_double", "twice"}, {"c_float", "general"}}},
    {"TypeTemplateWithoutChoicesAdmitsNothing",
     variant(code("none"), typeTemplate("T", "")) + variant(code("general")),
     {{"c_float", "general"}}},
};

class VariantChoiceTest : public CodeTemplateTest, public ::testing::WithParamInterface<VariantChoice> {};

TEST_P(VariantChoiceTest, WritesTheFirstVariantThatAdmitsTheBlocksTypes) {
    readBlocks();
    const auto codeTemplate =
        templateFrom(templateDocument(toolChainElement("default", GetParam().variants)));
    for (const auto& [blockName, expected] : GetParam().written)
        EXPECT_EQ(written(codeTemplate, block(blockName)), "\n" + expected) << blockName;
}

INSTANTIATE_TEST_SUITE_P(Templates, VariantChoiceTest, ::testing::ValuesIn(variantChoices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CodeTemplateTest, NoMatchingVariantNamesTheBlocksSpecialization) {
    readBlocks();
    const auto codeTemplate = templateFrom(templateDocument(
        toolChainElement("default", variant(code("float"), typeTemplate("T", specialization("float"))))));
    try {
        written(codeTemplate, block("c_int16"));
        ADD_FAILURE() << "no exception";
    } catch (const orvogen::CodeTemplateSpecializationNotFound& exception) {
        EXPECT_STREQ(
            exception.what(),
            "No matching specialization for code template (specialization: zeb_gmbh_constant_int16).");
    }
}

TEST_F(CodeTemplateTest, AnUnknownGroupIsReportedAndAdmitsNothing) {
    readBlocks();
    const auto codeTemplate = templateFrom(templateDocument(toolChainElement(
        "default", variant(code("odd"),
                           typeTemplate("T", specializationGroup("group_odd") + specialization("float"))))));
    const CapturedLog log;
    EXPECT_EQ(written(codeTemplate, block("c_float")), "\nodd");
    EXPECT_EQ(log.complaints(),
              std::vector<std::string>{"Error: in file \"file://" +
                                       (m_directory.path() / "template.xml").string() +
                                       "\": in element tmpl:template -> tmpl:toolchain -> tmpl:variant -> "
                                       "tmpl:typeTemplate -> tmpl:specializationGroup: Data type group "
                                       "\"group_odd\" has not been defined in types.xml!"});
}

TEST_F(CodeTemplateTest, AnUnreadableFileIsLoggedAndHasNoAlternative) {
    const CapturedLog log;
    const auto codeTemplate = templateFrom("<tmpl:template");
    ASSERT_FALSE(log.complaints().empty());
    EXPECT_NE(log.complaints().front().find("template.xml"), std::string::npos);
    EXPECT_TRUE(codeTemplate->loadAttributes(toolChain).empty());
    EXPECT_THROW(written(codeTemplate), orvogen::CodeTemplateSpecializationNotFound);
    EXPECT_EQ(codeTemplate->getDocumentPath(), "");
}

TEST_F(CodeTemplateTest, AttributesComeFromTheFirstVariantOfTheToolChain) {
    const auto codeTemplate = templateFrom(templateDocument(
        toolChainElement("default", variant(code(""), inlineAllowed("false"))) +
        toolChainElement(boardToolChainId, variant(code(""), inlineAllowed("true")) + variant(code("")))));
    EXPECT_TRUE(codeTemplate->loadAttributes(toolChain).getBooleanValue("inline-allowed", false));

    const auto other = ToolChain::create("cortex-m0-other", {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {});
    EXPECT_FALSE(codeTemplate->loadAttributes(other).getBooleanValue("inline-allowed", true));
    EXPECT_EQ(codeTemplate->loadAttributes(other).size(), 1u);
}

TEST_F(CodeTemplateTest, AVariantWithoutAttributesHasNone) {
    const auto codeTemplate = templateFrom(templateDocument(toolChainElement("default", variant(code("")))));
    EXPECT_TRUE(codeTemplate->loadAttributes(toolChain).empty());
}

TEST_F(CodeTemplateTest, KnowsTheFileItWasReadFromWhateverItsName) {
    const std::filesystem::path file = m_directory.file("a b%20c/main ü.xml", templateDocument(""));
    EXPECT_EQ(CodeTemplate::create(file)->getDocumentPath(), file);
}

class TemplateVisitor : public orvoutil::gen::Generator, public orvogen::gen::GenericVisitor {
public:
    void visitCodeTemplate(std::shared_ptr<CodeTemplate> codeTemplate) override {
        visited.push_back(codeTemplate);
    }

    std::vector<std::shared_ptr<CodeTemplate>> visited;
};

TEST_F(CodeTemplateTest, IsVisitedByGenericVisitorsOnly) {
    const auto codeTemplate = templateFrom(templateDocument(""));
    TemplateVisitor visitor;
    codeTemplate->acceptGenerator(visitor);
    EXPECT_EQ(visitor.visited, std::vector<std::shared_ptr<CodeTemplate>>{codeTemplate});

    orvoutil::gen::Generator other;
    EXPECT_THROW(codeTemplate->acceptGenerator(other), orvogen::gen::NoGenericVisitor);
}

} // namespace
