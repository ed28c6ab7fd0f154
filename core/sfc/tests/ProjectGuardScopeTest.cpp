#include "orvogen/sfc/ProjectGuardScope.h"

#include "ChartTestSupport.h"
#include "orvogen/Exceptions.h"
#include "orvogen/model/TypeTemplate.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorDevice.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/ActorVariantDescriptor.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace chart_testing;
using orvogen::expr::model::Parser;
using orvogen::sfc::SFCSimple;
using orvogen::sfc::SFCTransition;

// A device that offers the variants bound to it, with resources to spare.
class InterfaceDevice : public orvogen::sdf::ActorDevice {
public:
    explicit InterfaceDevice(orvogen::model::Project* project) : m_project(project) {}

    const util::XmlString& instanceName() const override { return m_name; }
    orvogen::model::Project* getProject() const override { return m_project; }
    ::plugin::simulation::DeviceCallback* getDeviceCallback() override { return nullptr; }
    std::optional<TypeOrigin> deviceTypeOrigin() const override { return std::nullopt; }
    ActorDevice* findActorVariantDeviceInstance(const orvogen::sdf::ActorVariantDescriptor&) override {
        return this;
    }
    int getAvailableQuantity(orvogen::sdf::Model*, const util::XmlString&) const override { return 100; }
    bool claimResources(orvogen::sdf::Model*,
                        const orvogen::sdf::ActorVariantResourceRequirementContainer&) override {
        return true;
    }
    bool freeResources(orvogen::sdf::Model*,
                       const orvogen::sdf::ActorVariantResourceRequirementContainer&) override {
        return true;
    }
    void incrementActorVariantGlobalUseCount(const util::XmlString&) override {}
    void decrementActorVariantGlobalUseCount(const util::XmlString&) override {}

private:
    const util::XmlString m_name = util::XmlString("Device");
    orvogen::model::Project* m_project;
};

// Subprograms with interface blocks of the installed unit library.
class ProjectScope : public ChartFixture {
protected:
    void SetUp() override {
        ChartFixture::SetUp();
        static const bool loaded = [] {
            for (const char* unit : {"OutputInterface", "InputInterface"})
                orvogen::sdf::ActorTypeRegistry::singleton().loadTypes(
                    dataDirectory() / "units" / (std::string(unit) + ".unit") / "unit.xml", nullptr);
            return true;
        }();
        (void)loaded;
    }

    std::shared_ptr<orvogen::sdf::Model> subprogram(const std::string& name) {
        auto made = orvogen::sdf::Model::create(m_project.get(), util::XmlString(name));
        m_project->addSDFModel(made);
        return made;
    }

    // An interface block of the unit type (output or input) whose connector is
    // of the type `typeName`; the connector, the interface variable.
    std::shared_ptr<orvogen::model::Variable> block(const std::shared_ptr<orvogen::sdf::Model>& program,
                                                    const std::string& unit, const std::string& name,
                                                    const std::string& typeName) {
        const auto typeId = orvogen::sdf::ActorTypeRegistry::singleton().getId(util::XmlString(unit));
        const auto variant = orvogen::sdf::ActorVariantDescriptor::create(
            program.get(), &m_device, util::XmlString(unit), typeId, {}, {});
        const auto actor =
            program->getSDFGraph()->addVertex(typeId, util::XmlString(name), &m_device, variant->getId());
        const auto connector =
            actor->getNumInConnectors()
                ? orvogen::sdf::Actor::connectorFromIterator(actor->getInConnectorsSortedBegin())
                : orvogen::sdf::Actor::connectorFromIterator(actor->getOutConnectorsSortedBegin());
        std::static_pointer_cast<orvogen::model::TypeTemplate>(connector->getType())
            ->setCurrentSpecializationId(type(typeName)->getId(false));
        return connector;
    }

    std::shared_ptr<orvogen::model::Variable> output(const std::shared_ptr<orvogen::sdf::Model>& program,
                                                     const std::string& name, const std::string& typeName) {
        return block(program, "ZEB GmbH Output Interface", name, typeName);
    }

    std::shared_ptr<SFCItem> running(const std::string& name,
                                     const std::shared_ptr<orvogen::sdf::Model>& program) {
        auto item = step(name);
        static_cast<SFCSimple&>(*item).setSDFModel(program);
        return item;
    }

    InterfaceDevice m_device{m_project.get()};
};

TEST_F(ProjectScope, InterfaceBlocksAndGlobalVariablesAreTheGuardsVariables) {
    const auto program = subprogram("Drive");
    const auto speed = output(program, "speed", "int16");
    output(program, "done", "bool");
    const auto command = block(program, "ZEB GmbH Input Interface", "command", "int16");
    m_project->addGlobalVariable("limit", type("float"));

    Parser::VariableMap scope;
    orvogen::sfc::ProjectGuardScope(*m_project).addInterfaceVariables(program, scope);
    ASSERT_EQ(scope.size(), 3u);
    EXPECT_EQ(scope["speed"], speed);
    EXPECT_EQ(scope["command"], command);
    const auto globals = orvogen::sfc::ProjectGuardScope(*m_project).globalVariables();
    EXPECT_EQ(globals.at("limit"), m_project->globalVariableByName("limit"));

    const auto s = running("S", program);
    const auto t = transition("speed > limit && done");
    m_chart->setRootItem(s);
    s->insertAfter(t);
    EXPECT_TRUE(static_cast<SFCTransition&>(*t).getExpr());
    static_cast<SFCTransition&>(*t).setExprStr(util::XmlString("command > 0"));
    EXPECT_TRUE(static_cast<SFCTransition&>(*t).getExpr());
    static_cast<SFCTransition&>(*t).setExprStr(util::XmlString("nowhere > 0"));
    EXPECT_EQ(static_cast<SFCTransition&>(*t).getExpr(), nullptr);
}

TEST_F(ProjectScope, BlocksOfOneSubprogramShareANameOnlyWithTheirType) {
    const auto program = subprogram("Drive");
    const auto first = output(program, "speed", "int16");
    output(program, "speed", "int16");
    Parser::VariableMap scope;
    orvogen::sfc::ProjectGuardScope(*m_project).addInterfaceVariables(program, scope);
    EXPECT_EQ(scope.at("speed"), first);

    output(program, "speed", "float");
    scope.clear();
    try {
        orvogen::sfc::ProjectGuardScope(*m_project).addInterfaceVariables(program, scope);
        FAIL() << "no exception";
    } catch (const orvogen::InterfaceTypeMismatchException& exception) {
        EXPECT_STREQ(exception.what(),
                     "Interface variable \"speed\" has been declared with both type \"int16\" as "
                     "well as type \"float\"!");
    }
}

TEST_F(ProjectScope, AnInterfaceNameInTwoLeftSubprogramsIsAmbiguous) {
    const auto left = subprogram("Left");
    const auto right = subprogram("Right");
    output(left, "ready", "bool");
    output(right, "ready", "bool");
    const auto p = parallel();
    const auto join = transition("ready");
    m_chart->setRootItem(p);
    p->insertAfter(join);
    p->appendBranch(running("L", left));
    p->appendBranch(running("R", right));
    const CapturedLog log;
    EXPECT_EQ(static_cast<SFCTransition&>(*join).getExpr(), nullptr);
    EXPECT_EQ(log.complaints(),
              std::vector<std::string>{"Error: Interface variable \"ready\" is ambiguous!"});
    EXPECT_EQ(static_cast<SFCTransition&>(*join).checkExpr(), "Interface variable \"ready\" is ambiguous!");
}

// Interface blocks of one subprogram, the guard of the transition after its
// step, and what the guard comes to.
struct ScopeCase {
    struct Block {
        const char* unit;
        const char* name;
        const char* type;
    };
    const char* title;
    std::vector<Block> blocks;
    const char* guard;
    bool parsed;
    // What the check says; a name clash is logged by the parse as well.
    std::string problem;
    bool clash;
};

const char* const inputUnit = "ZEB GmbH Input Interface";
const char* const outputUnit = "ZEB GmbH Output Interface";

const ScopeCase scopeCases[] = {
    {"AnOutputInterfaceIsSeen", {{outputUnit, "speed", "int16"}}, "speed > 0", true, "", false},
    {"AnInputInterfaceIsSeen", {{inputUnit, "command", "int16"}}, "command > 0", true, "", false},
    {"AnInputBesideAnOutputOfTheSameNameIsNoClash",
     {{inputUnit, "speed", "bool"}, {outputUnit, "speed", "int16"}},
     "speed > 0",
     true,
     "",
     false},
    {"OutputsOfOneNameAndTypeAreOneVariable",
     {{outputUnit, "speed", "int16"}, {outputUnit, "speed", "int16"}},
     "speed > 0",
     true,
     "",
     false},
    {"OutputsOfOneNameAndTwoTypesGiveNoGuard",
     {{outputUnit, "speed", "int16"}, {outputUnit, "speed", "float"}},
     "speed > 0",
     false,
     "Interface variable \"speed\" has been declared with both type \"int16\" as well as type \"float\"!",
     true},
};

class InterfaceScope : public ProjectScope, public ::testing::WithParamInterface<ScopeCase> {};

TEST_P(InterfaceScope, TheGuardSeesTheInterfacesOfTheStepBefore) {
    const ScopeCase& scope = GetParam();
    const auto program = subprogram("Drive");
    for (const ScopeCase::Block& interface : scope.blocks)
        block(program, interface.unit, interface.name, interface.type);
    const auto s = running("S", program);
    const auto t = transition(scope.guard);
    m_chart->setRootItem(s);
    s->insertAfter(t);
    auto& guarded = static_cast<SFCTransition&>(*t);

    const CapturedLog log;
    EXPECT_EQ(guarded.getExpr() != nullptr, scope.parsed);
    EXPECT_EQ(guarded.checkExpr(), scope.problem);
    EXPECT_EQ(m_chart->checkGuards(), scope.problem.empty());
    std::vector<std::string> expected;
    if (scope.clash)
        expected.push_back("Error: " + scope.problem);
    if (!scope.problem.empty())
        expected.push_back("Error: Invalid transition condition \"" + std::string(scope.guard) +
                           "\": " + scope.problem);
    EXPECT_EQ(log.lines(), expected);
}

INSTANTIATE_TEST_SUITE_P(Interfaces, InterfaceScope, ::testing::ValuesIn(scopeCases),
                         [](const ::testing::TestParamInfo<ScopeCase>& info) { return info.param.title; });

} // namespace
