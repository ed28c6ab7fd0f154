/*
 * Checks how the attribute "inline-allowed" of code templates turns into flag bits of a session's
 * inline session. One group of tests runs the collecting pass and then the evaluation pass over a
 * project read from text; the other fills the inline session by hand and runs the evaluation
 * alone, which lets a table set each role separately. Both read the result back as a map from role
 * to flags and compare it whole, so a surplus or missing role fails as well. In these maps 1
 * stands on an allowed template, 2 on a forbidden one, and 3 is both bits together.
 */
#include "TemplateTestSupport.h"
#include "orvogen/gen/InlineEvaluationGenerator.h"
#include "orvogen/gen/InlineGenerator.h"
#include "orvogen/gen/session/ProgramSet.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/BasicActorType.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/gen/session/InlineSession.h"
#include "util/Exception.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <map>
#include <string>

namespace {

using namespace template_testing;
using orvogen::gen::InlineEvaluationGenerator;
using orvogen::gen::InlineGenerator;
using orvogen::sdf::ActorType;
using orvogen::sdf::BasicActorType;
using orvogen::sdf::gen::session::InlineSession;

// The flags of each role of the block type in the session's inline session.
std::map<int, int> flagsOf(CodegenSession& session, const std::shared_ptr<ActorType>& type) {
    std::map<int, int> flags;
    // The access with at throws for a block type that has no entry, so such a type fails the test
    // instead of passing as one without roles.
    for (const auto& [role, entry] : session.getInlineSession()->getTemplates().at(type))
        flags[role] = entry.flags;
    return flags;
}

// Both passes over a project whose subprogram Main holds a constant and an
// addition block and whose subprogram Other holds a subtraction block. The
// installed block types are given templates of their own, so the unit library
// is read again after each test.
class InlinePasses : public TemplateFixture {
protected:
    // The block types belong to a process-wide registry, so a template set on one of them would
    // otherwise still be there for the next test.
    void TearDown() override {
        orvogen::sdf::ActorTypeRegistry::singleton().done();
        TemplateFixture::TearDown();
    }

    // The cast gives null for a type of another class, and the tests use the result at once, so
    // the id has to name a basic block type of the installed library.
    static std::shared_ptr<BasicActorType> installed(const char* unitId) {
        return std::dynamic_pointer_cast<BasicActorType>(
            orvogen::sdf::ActorTypeRegistry::singleton().getType(util::XmlString(unitId)));
    }

    // The session after both passes, with the subprograms named `generated` in its program set.
    std::shared_ptr<CodegenSession> passesOver(std::initializer_list<const char*> generated) {
        // The project has to be read before the session is created, because sessionAt hands the
        // fixture's current project to the session.
        project = readProject(projectWithSubprograms(
            "", constantSpecialization("cd", "double"),
            subprogram("Main", constantBlock("c", "cd") + installedBlock("sum", "ZEB GmbH Addition")) +
                subprogram("Other", installedBlock("difference", "ZEB GmbH Subtraction"))));
        const auto session = sessionAt(ServiceLevel::none);
        // A subprogram enters the program set when its name equals one of the given names. A name
        // that matches none adds nothing, and an empty list leaves the set empty.
        for (auto entry = project->getSDFModelsBegin(); entry != project->getSDFModelsEnd(); ++entry)
            for (const char* name : generated)
                if (orvogen::model::Project::sdfModelFromIterator(entry)->getName() == name)
                    session->getProgramSet()->insert(orvogen::model::Project::sdfModelFromIterator(entry));
        // The order matters: the evaluation sets flags on entries that are already in the inline
        // session, so run first it would find none.
        InlineGenerator collecting(session);
        project->acceptGenerator(collecting);
        InlineEvaluationGenerator evaluation(session);
        project->acceptGenerator(evaluation);
        return session;
    }
};

// Main is generated and Other is not, so two of the three block types get entries. The constant
// block ends with 1 for both of its roles, the addition block with 2 for its forbidden step.
TEST_F(InlinePasses, DecideForTheBlockTypesOfGeneratedSubprogramsOnly) {
    const auto constant = installed("ZEB GmbH Constant");
    const auto addition = installed("ZEB GmbH Addition");
    const auto subtraction = installed("ZEB GmbH Subtraction");
    // Kept in a variable because the check below compares pointers: the inline session must hold
    // this very template.
    const auto step = templateAllowing("true");
    constant->setCodeTemplate(CodeTemplate::StepRole, step);
    constant->setCodeTemplate(CodeTemplate::LocalRole, templateAllowing("true"));
    addition->setCodeTemplate(CodeTemplate::StepRole, templateAllowing("false"));
    subtraction->setCodeTemplate(CodeTemplate::StepRole, templateAllowing("true"));

    const auto session = passesOver({"Main"});
    EXPECT_EQ(session->getInlineSession()->getTemplates().size(), 2u);
    // The subtraction block's template allows inlining, so its absence comes from the choice of
    // subprograms and not from its attribute.
    EXPECT_FALSE(session->getInlineSession()->getTemplates().contains(subtraction));
    EXPECT_EQ(
        session->getInlineSession()->getTemplates().at(constant).at(CodeTemplate::StepRole).codeTemplate,
        step);
    // The local role gets a plain 1 because the step is allowed and the start and stop roles,
    // which have no template here, do not count against it.
    EXPECT_EQ(flagsOf(*session, constant),
              (std::map<int, int>{{CodeTemplate::LocalRole, 1}, {CodeTemplate::StepRole, 1}}));
    EXPECT_EQ(flagsOf(*session, addition), (std::map<int, int>{{CodeTemplate::StepRole, 2}}));
}

// An empty program set means no subprogram rather than all of them: the constant block in Main has
// an allowing template and still gets no entry.
TEST_F(InlinePasses, WithoutGeneratedSubprogramsTheInlineSessionStaysEmpty) {
    installed("ZEB GmbH Constant")->setCodeTemplate(CodeTemplate::StepRole, templateAllowing("true"));
    EXPECT_TRUE(passesOver({})->getInlineSession()->getTemplates().empty());
}

// The evaluation on an inline session filled directly, for a block type of its own.
class InlineEvaluation : public TemplateFixture {
protected:
    void SetUp() override {
        TemplateFixture::SetUp();
        // The base has to be set up first, since it creates the tool chain that the session is
        // given.
        m_session = sessionAt(ServiceLevel::none);
    }

    void add(int role, const std::shared_ptr<CodeTemplate>& codeTemplate) {
        m_session->getInlineSession()->addCodeTemplate(codeTemplate, role, m_block);
    }

    // The tests on this fixture read no project, so the pass is handed a null one and works from
    // the session's entries alone.
    std::map<int, int> evaluated() {
        InlineEvaluationGenerator evaluation(m_session);
        evaluation.visitProject(project);
        return flagsOf(*m_session, m_block);
    }

    std::shared_ptr<CodegenSession> m_session;
    const std::shared_ptr<ActorType> m_block = BasicActorType::create("Test Block");
};

// Per role the attribute "inline-allowed" of its template ("": a template
// without the attribute; "none": a role entry without template), and the
// flags each role gets.
struct Evaluation {
    // Becomes part of the test's name, so it must be unique in the table and consist of letters
    // and digits.
    const char* name;
    std::map<int, std::string> allowed;
    std::map<int, int> flags;
};

// Start, step and stop each get 1 or 2 from their own attribute alone. An allowed local role also
// depends on those three: 1 when none of them is forbidden, 3 when some are, as in StopForbidden,
// and 2 when all are. A forbidden local role gets 2 whatever the others say.
const Evaluation evaluations[] = {
    {"EveryRoleAllowed",
     {{CodeTemplate::LocalRole, "true"},
      {CodeTemplate::StartRole, "true"},
      {CodeTemplate::StepRole, "true"},
      {CodeTemplate::StopRole, "true"}},
     {{CodeTemplate::LocalRole, 1},
      {CodeTemplate::StartRole, 1},
      {CodeTemplate::StepRole, 1},
      {CodeTemplate::StopRole, 1}}},
    {"StopForbidden",
     {{CodeTemplate::LocalRole, "true"},
      {CodeTemplate::StartRole, "true"},
      {CodeTemplate::StepRole, "true"},
      {CodeTemplate::StopRole, "false"}},
     {{CodeTemplate::LocalRole, 3},
      {CodeTemplate::StartRole, 1},
      {CodeTemplate::StepRole, 1},
      {CodeTemplate::StopRole, 2}}},
    {"LocalForbidden",
     {{CodeTemplate::LocalRole, "false"}, {CodeTemplate::StepRole, "true"}},
     {{CodeTemplate::LocalRole, 2}, {CodeTemplate::StepRole, 1}}},
    {"MissingRolesCountAsAllowed", {{CodeTemplate::LocalRole, "true"}}, {{CodeTemplate::LocalRole, 1}}},
    {"MissingAttributeForbids",
     {{CodeTemplate::LocalRole, "true"}, {CodeTemplate::StepRole, ""}},
     {{CodeTemplate::LocalRole, 3}, {CodeTemplate::StepRole, 2}}},
    {"EntryWithoutTemplateIsAllowed",
     {{CodeTemplate::LocalRole, "true"}, {CodeTemplate::StepRole, "none"}},
     {{CodeTemplate::LocalRole, 1}, {CodeTemplate::StepRole, 1}}},
    {"NoFunctionRoleAllowed",
     {{CodeTemplate::LocalRole, "true"},
      {CodeTemplate::StartRole, "false"},
      {CodeTemplate::StepRole, "false"},
      {CodeTemplate::StopRole, "false"}},
     {{CodeTemplate::LocalRole, 2},
      {CodeTemplate::StartRole, 2},
      {CodeTemplate::StepRole, 2},
      {CodeTemplate::StopRole, 2}}},
    // The global template is never expanded in place; it keeps its flags.
    {"GlobalRoleIsLeftAlone",
     {{CodeTemplate::GlobalRole, "true"}, {CodeTemplate::StepRole, "true"}},
     {{CodeTemplate::GlobalRole, 0}, {CodeTemplate::StepRole, 1}}},
};

class InlineEvaluationTable : public InlineEvaluation, public ::testing::WithParamInterface<Evaluation> {};

TEST_P(InlineEvaluationTable, TurnsTheAttributesIntoFlags) {
    // Roles the row leaves out get no entry at all, which differs from an entry with a null
    // template.
    for (const auto& [role, allowed] : GetParam().allowed)
        add(role, allowed == "none" ? nullptr : templateAllowing(allowed));
    EXPECT_EQ(evaluated(), GetParam().flags);
}

INSTANTIATE_TEST_SUITE_P(Roles, InlineEvaluationTable, ::testing::ValuesIn(evaluations),
                         [](const auto& info) { return std::string(info.param.name); });

// Both entries start at 8 + 1 + 2 = 11. The allowed step loses the 2 and ends at 9, the forbidden
// stop loses the 1 and ends at 10; the evaluation thus clears stale inline bits and keeps the
// foreign bit 8.
TEST_F(InlineEvaluation, OnlyTheTwoInlineBitsChange) {
    add(CodeTemplate::StepRole, templateAllowing("true"));
    add(CodeTemplate::StopRole, templateAllowing("false"));
    // The reference is needed: a copy of the entry would leave the session's flags at zero.
    for (auto& [role, entry] : m_session->getInlineSession()->getTemplates().at(m_block))
        entry.flags = 8 | InlineSession::MayInline | InlineSession::MustNotInline;
    EXPECT_EQ(evaluated(), (std::map<int, int>{{CodeTemplate::StepRole, 9}, {CodeTemplate::StopRole, 10}}));
}

// One template file allows inlining for the default tool chain and forbids it for the session's
// own. The result 2 shows that the own variant wins; the tests above, whose templates have just a
// default variant, rely on the fallback.
TEST_F(InlineEvaluation, TheAttributesForTheSessionsToolChainDecide) {
    add(CodeTemplate::StepRole,
        templateFrom(
            templateDocument(toolChainElement("default", variant(code(""), inlineAllowed("true"))) +
                             toolChainElement(boardToolChainId, variant(code(""), inlineAllowed("false")))),
            "both.xml"));
    EXPECT_EQ(evaluated(), (std::map<int, int>{{CodeTemplate::StepRole, 2}}));
}

TEST_F(InlineEvaluation, ARoleBeyondTheFiveStopsTheEvaluation) {
    // The entry has no template, so the role number itself is what gets refused.
    add(5, nullptr);
    try {
        evaluated();
        // Without this line a run that throws nothing would pass unnoticed.
        ADD_FAILURE() << "no exception";
    } catch (const util::Exception& exception) {
        EXPECT_STREQ(exception.what(), "Inline evaluation generator: Unknown code template role!");
    }
}

} // namespace
