#include "ChartTestSupport.h"
#include "ChartXml.h"
#include "orvogen/Exceptions.h"
#include "orvogen/expr/model/Parser.h"
#include "orvogen/model/Variable.h"
#include "orvogen/model/VariableType.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sfc/GuardScope.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using namespace chart_testing;
using orvogen::expr::model::Parser;
using orvogen::gen::session::SerializationIdSession;
using orvogen::sfc::SFCSimple;
using orvogen::sfc::SFCTransition;

// Interface variables by subprogram name; names must be new across the
// subprograms of one transition, as while editing.
class NamedScope : public orvogen::sfc::GuardScope {
public:
    void addInterfaceVariables(const std::shared_ptr<orvogen::sdf::Model>& subprogram,
                               Parser::VariableMap& scope) const override {
        const auto entry = interfaces.find(subprogram->getName().toStdString());
        if (entry == interfaces.end())
            return;
        for (const auto& [name, variable] : entry->second) {
            if (!scope.emplace(name, variable).second)
                throw orvogen::InterfaceNotUniqueException(name);
        }
    }
    Parser::VariableMap globalVariables() const override { return {}; }

    std::map<std::string, Parser::VariableMap> interfaces;
};

class ChartSubprograms : public ChartFixture {
protected:
    std::shared_ptr<orvogen::sdf::Model> subprogram(const std::string& name) {
        return orvogen::sdf::Model::create(m_project.get(), util::XmlString(name));
    }

    // A step that runs a subprogram of its own name, whose output interface is
    // the step's name followed by "_out".
    std::shared_ptr<SFCItem> runningStep(const std::string& name) {
        auto item = step(name);
        static_cast<SFCSimple&>(*item).setSDFModel(subprogram(name));
        const auto declaration = orvogen::model::VariableType::create(type("int32"), name + "_out");
        m_scope.interfaces[name][name + "_out"] = orvogen::model::Variable::create(
            declaration, type("int32"), orvogen::model::VariableType::ReadWrite);
        return item;
    }

    // Whether the guard parses over the interfaces of the steps the transition leaves.
    bool sees(const std::shared_ptr<SFCItem>& transition, const std::string& guard) {
        auto& t = static_cast<SFCTransition&>(*transition);
        t.setExprStr(util::XmlString(guard));
        return t.getExpr(m_scope) != nullptr;
    }

    static unsigned int parents(const std::shared_ptr<SFCItem>& step) {
        return static_cast<SFCSimple&>(*step).getSDFModel()->getParentProgramCount();
    }

    NamedScope m_scope;
    Recorder m_recorder;
};

TEST_F(ChartSubprograms, ATransitionLeavesTheStepBeforeIt) {
    const auto s0 = runningStep("S0");
    const auto s1 = runningStep("S1");
    const auto t = transition();
    m_chart->setRootItem(s0);
    chain({s0, s1, t});
    EXPECT_TRUE(sees(t, "S1_out > 0"));
    EXPECT_FALSE(sees(t, "S0_out > 0"));
}

TEST_F(ChartSubprograms, TransitionsOpeningAlternativesLeaveTheStepBeforeTheConstruct) {
    const auto s0 = runningStep("S0");
    const auto a = alternative();
    const auto nested = alternative();
    const auto t1 = transition();
    const auto s1 = runningStep("S1");
    const auto t2 = transition();
    m_chart->setRootItem(s0);
    s0->insertAfter(a);
    a->appendBranch(nested);
    nested->appendBranch(t1);
    t1->insertAfter(s1);
    a->appendBranch(t2);
    EXPECT_TRUE(sees(t1, "S0_out > 0"));
    EXPECT_FALSE(sees(t1, "S1_out > 0"));
    EXPECT_TRUE(sees(t2, "S0_out > 0"));
}

TEST_F(ChartSubprograms, ATransitionAfterAParallelJoinLeavesTheLastStepsOfItsBranches) {
    const auto s0 = runningStep("S0");
    const auto p = parallel();
    const auto s1 = runningStep("S1");
    const auto t1 = transition();
    const auto s4 = runningStep("S4");
    const auto s2 = runningStep("S2");
    const auto t2 = transition();
    const auto s3 = runningStep("S3");
    const auto s5 = runningStep("S5");
    const auto j = jump(s5);
    const auto inner = parallel();
    const auto s6 = runningStep("S6");
    const auto s7 = runningStep("S7");
    const auto s8 = runningStep("S8");
    const auto t3 = transition();
    const auto join = transition();
    m_chart->setRootItem(s0);
    chain({s0, p, join});
    p->appendBranch(s1);
    chain({s1, t1, s4});
    p->appendBranch(s2);
    p->appendBranch(t2);
    t2->insertAfter(s3);
    p->appendBranch(s5); // ends with a jump: contributes nothing
    s5->insertAfter(j);
    p->appendBranch(s8);
    s8->insertAfter(inner); // ends with a parallel: the last steps of its branches
    inner->appendBranch(s6);
    inner->appendBranch(t3); // in the nested container only branches opening with a step count
    t3->insertAfter(s7);
    EXPECT_TRUE(sees(join, "S4_out + S2_out + S3_out + S6_out > 0"));
    for (const char* hidden : {"S0_out", "S1_out", "S5_out", "S8_out", "S7_out"})
        EXPECT_FALSE(sees(join, std::string(hidden) + " > 0")) << hidden;
}

TEST_F(ChartSubprograms, InterfacesOfTheSameNameInTwoLeftStepsAreAmbiguous) {
    const auto p = parallel();
    const auto s1 = runningStep("S1");
    const auto s2 = runningStep("S2");
    const auto join = transition();
    m_scope.interfaces["S2"]["S1_out"] = m_scope.interfaces["S1"]["S1_out"];
    m_chart->setRootItem(p);
    p->insertAfter(join);
    p->appendBranch(s1);
    p->appendBranch(s2);
    const CapturedLog log;
    EXPECT_FALSE(sees(join, "S1_out > 0"));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Error: Interface variable \"S1_out\" is ambiguous!"});
}

TEST_F(ChartSubprograms, AStepFollowsItsSubprogramAndAnnouncesIt) {
    const auto s = step("S");
    const auto t = transition("S_out > 0");
    m_chart->setRootItem(s);
    s->insertAfter(t);
    auto& running = static_cast<SFCSimple&>(*s);
    const auto first = subprogram("First");
    const auto second = subprogram("Second");
    m_recorder.watch(s.get(), "S");
    m_recorder.watch(t.get(), "t");
    static_cast<SFCTransition&>(*t).getExpr(m_scope);
    running.setSDFModel(first);
    EXPECT_EQ(running.getSDFName().toStdString(), "First");
    EXPECT_EQ(first->getParentProgramCount(), 2u);
    // The transition, subscribed to the role alone, hears of it before the recorder.
    const auto notices = m_recorder.take();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0], (Notice{DataRole::GuardChanged, "t", ""}));
    EXPECT_EQ(notices[1].role, DataRole::StepProgramChanged);

    running.setSDFModel(second);
    EXPECT_EQ(first->getParentProgramCount(), 1u);
    m_recorder.take();
    first->setName(util::XmlString("Renamed"));
    EXPECT_TRUE(m_recorder.take().empty());

    second->setName(util::XmlString("Other"));
    EXPECT_EQ(m_recorder.take(), (std::vector<Notice>{{DataRole::StepProgramRenamed, "S", "Other"},
                                                      {DataRole::GuardChanged, "t", ""}}));
    second->updateProgram();
    EXPECT_EQ(m_recorder.take(), (std::vector<Notice>{{DataRole::GuardChanged, "t", ""}}));
}

TEST_F(ChartSubprograms, TheTransitionsBelowAStepAreThoseThatDecideWhenItIsLeft) {
    const auto s0 = runningStep("S0");
    const auto a = alternative();
    const auto t1 = transition("1");
    const auto s1 = runningStep("S1");
    const auto t2 = transition("2");
    const auto after = transition("after");
    const auto s2 = runningStep("S2");
    const auto j = jump(s0);
    m_chart->setRootItem(s0);
    chain({s0, a, after, s2, j});
    a->appendBranch(t1);
    t1->insertAfter(s1);
    a->appendBranch(t2);
    for (const auto& [item, label] : std::vector<std::pair<std::shared_ptr<SFCItem>, std::string>>{
             {t1, "t1"}, {t2, "t2"}, {after, "after"}})
        m_recorder.watch(item.get(), label);
    const auto updated = [this](const std::shared_ptr<SFCItem>& item) {
        static_cast<SFCSimple&>(*item).getSDFModel()->updateProgram();
        return m_recorder.take();
    };
    EXPECT_EQ(updated(s0),
              (std::vector<Notice>{{DataRole::GuardChanged, "t1", ""}, {DataRole::GuardChanged, "t2", ""}}));
    EXPECT_EQ(updated(s1), (std::vector<Notice>{{DataRole::GuardChanged, "after", ""}}));
    const CapturedLog log;
    EXPECT_TRUE(updated(s2).empty());
    EXPECT_EQ(log.complaints(),
              std::vector<std::string>{"Error: Unable to find transition condition for modified SFCSimple!"});
}

TEST_F(ChartSubprograms, InsertionAndRemovalKeepTheChartAmongTheParentPrograms) {
    const auto s0 = step("S0");
    m_chart->setRootItem(s0);
    const auto s1 = runningStep("S1");
    EXPECT_EQ(parents(s1), 2u);
    s0->insertAfter(s1);
    EXPECT_EQ(parents(s1), 4u);
    m_chart->removeItem(s1);
    EXPECT_EQ(parents(s1), 3u);
    const auto s2 = runningStep("S2");
    s0->insertAfter(s2);
    const auto sub = static_cast<SFCSimple&>(*s2).getSDFModel();
    m_chart.reset();
    EXPECT_EQ(sub->getParentProgramCount(), 0u);
}

TEST_F(ChartSubprograms, StepsFindTheirSubprogramsByIdentifierWhenRead) {
    const auto sub = subprogram("Motion");
    const auto s = step("S");
    static_cast<SFCSimple&>(*s).setSDFModel(sub);
    m_chart->setRootItem(s);
    const std::string text = written({m_chart});
    EXPECT_NE(text.find("md:sdfModel=\"sdfmodel_motion\""), std::string::npos) << text;

    const auto session = SerializationIdSession::create();
    session->addSDFModel(sub.get(), std::string("SDFModel_Motion"), false, true);
    const ParsedChart parsed(text);
    const auto again =
        orvogen::sfc::Model::create(m_project.get(), parsed.charts().front(), session, util::XTime(10u));
    EXPECT_EQ(again->getInitialState()->getSDFModel(), sub);
    EXPECT_EQ(again->findSFCSimple(std::shared_ptr<orvogen::model::Program>(sub)), again->getInitialState());
    EXPECT_EQ(written({again}), text);
}

} // namespace
