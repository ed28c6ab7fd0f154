#include "ServiceTestSupport.h"
#include "orvogen/Exceptions.h"
#include "orvogen/gen/InterfaceAllocGenerator.h"
#include "orvogen/gen/ProgramAllocGenerator.h"
#include "orvogen/model/Variable.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvogen/sfc/Model.h"
#include "testing/CapturedLog.h"

#include <map>

namespace {

using namespace service_testing;
using orvogen::gen::InterfaceAllocGenerator;
using orvogen::gen::session::InterfaceSessionMap;

const char* const inputInterface = "ZEB GmbH Input Interface";
const char* const outputInterface = "ZEB GmbH Output Interface";

// "P: name(type) ... | Q: ..." by subprogram name.
std::string described(const InterfaceSessionMap& sessions) {
    std::map<std::string, std::string> bySubprogram;
    for (const auto& [subprogram, session] : sessions) {
        std::string& text = bySubprogram[subprogram->getName().toStdString()];
        for (const auto& [name, variable] : *session)
            text += " " + name + "(" + variable->getType()->getXmlId(false).toStdString() + ")";
    }
    std::string text;
    for (const auto& [name, interfaces] : bySubprogram)
        text += (text.empty() ? "" : " | ") + name + ":" + interfaces;
    return text;
}

std::shared_ptr<orvogen::sdf::Model> subprogramNamed(const orvogen::model::Project& project,
                                                     const std::string& name) {
    const auto found = project.findSDFModel(util::XmlString(name));
    return found != project.getSDFModelsEnd() ? *found : nullptr;
}

std::shared_ptr<orvogen::sdf::Actor> blockNamed(const orvogen::sdf::Model& subprogram,
                                                const std::string& id) {
    for (const auto vertex :
         boost::make_iterator_range(boost::vertices(subprogram.getSDFGraph()->getGraph()))) {
        const auto& actor = subprogram.getSDFGraph()->getActor(vertex);
        if (actor->getName().toStdString() == id)
            return actor;
    }
    return nullptr;
}

class InterfaceAllocation : public ServiceFixture {
protected:
    // Program allocation, then interface allocation as a generation runs them.
    std::shared_ptr<orvogen::gen::session::CodegenSession>
    allocate(const std::shared_ptr<orvogen::model::Project>& project) {
        const auto session = sessionFor(project);
        orvogen::gen::ProgramAllocGenerator programs(session);
        project->acceptGenerator(programs);
        InterfaceAllocGenerator interfaces(session, &session->getInputInterfaceSessions(),
                                           &session->getOutputInterfaceSessions());
        project->acceptGenerator(interfaces);
        return session;
    }
};

TEST_F(InterfaceAllocation, CollectsEachSubprogramsInputsAndOutputsUnderTheBlockNames) {
    const auto project = read(
        {"",
         subprogram("P", unit("actor_1", inputInterface, "level") +
                             unit("actor_2", outputInterface, "level", "", "float") +
                             unit("actor_3", outputInterface, "done") +
                             unit("actor_4", "ZEB GmbH Constant", "c")) +
             subprogram("Q", unit("actor_5", outputInterface, "done", "", "float")) +
             subprogram("Plain", unit("actor_6", "ZEB GmbH Constant", "c")),
         chart(step("A", "P") + transition("t1") + step("B", "Q") + transition("t2") + step("C", "Plain")),
         typeChoice("float", "float")});
    const auto session = allocate(project);
    EXPECT_EQ(described(session->getInputInterfaceSessions()), "P: level(int16)");
    EXPECT_EQ(described(session->getOutputInterfaceSessions()),
              "P: done(int16) level(float) | Q: done(float)");

    // The variable is the block's connector: outputs' input, inputs' output.
    const auto p = subprogramNamed(*project, "P");
    EXPECT_EQ(session->getOutputInterfaceSession(p.get())->findInterface("done"),
              blockNamed(*p, "done")->getInConnector("value"));
    EXPECT_EQ(session->getInputInterfaceSession(p.get())->findInterface("level"),
              blockNamed(*p, "level")->getOutConnector("value"));
}

TEST_F(InterfaceAllocation, BlocksOfOneNameAndTypeMakeOneInterfaceAndTypesThatDifferAreRefused) {
    const auto same = read(
        {"",
         subprogram("P", unit("actor_1", outputInterface, "done") + unit("actor_2", outputInterface, "done")),
         chart(step("A", "P"))});
    EXPECT_EQ(described(allocate(same)->getOutputInterfaceSessions()), "P: done(int16)");

    const auto clashing = read({"",
                                subprogram("P", unit("actor_1", outputInterface, "done") +
                                                    unit("actor_2", outputInterface, "done", "", "float")),
                                chart(step("A", "P")), typeChoice("float", "float")});
    try {
        allocate(clashing);
        FAIL() << "no exception";
    } catch (const orvogen::InterfaceTypeMismatchException& mismatch) {
        EXPECT_STREQ(mismatch.what(), "Interface variable \"done\" has been declared with both type "
                                      "\"int16\" as well as type \"float\"!");
    }
}

TEST_F(InterfaceAllocation, SubprogramsTheMainProgramDoesNotReachAreSkipped) {
    const auto project =
        read({"",
              subprogram("Used", unit("actor_1", outputInterface, "done")) +
                  subprogram("Unused", unit("actor_2", outputInterface, "done") +
                                           unit("actor_3", outputInterface, "done", "", "float")),
              chart(step("A", "Used")), typeChoice("float", "float")});
    const auto session = allocate(project);
    EXPECT_EQ(described(session->getOutputInterfaceSessions()), "Used: done(int16)");
}

TEST_F(InterfaceAllocation, WithoutMapsEverythingIsVisitedAndNothingCollected) {
    const auto project =
        read({"", subprogram("P", unit("actor_1", inputInterface, "level")), chart(step("A", "P"))});
    const auto session = sessionFor(project);
    orvogen::gen::ProgramAllocGenerator programs(session);
    project->acceptGenerator(programs);
    InterfaceAllocGenerator interfaces(session, nullptr, nullptr);
    project->acceptGenerator(interfaces);
    EXPECT_TRUE(session->getInputInterfaceSessions().empty());
    EXPECT_TRUE(session->getOutputInterfaceSessions().empty());
}

TEST_F(InterfaceAllocation, AChartGuardCollectsOneSubprogramsOutputsWithoutASession) {
    const auto project = read(
        {"",
         subprogram("P", unit("actor_1", inputInterface, "level") + unit("actor_2", outputInterface, "done")),
         ""});
    InterfaceSessionMap outputs;
    InterfaceAllocGenerator guard(nullptr, nullptr, &outputs);
    subprogramNamed(*project, "P")->acceptGenerator(guard);
    EXPECT_EQ(described(outputs), "P: done(int16)");
}

TEST_F(InterfaceAllocation, AChartWithoutInitialStepIsReportedAndTheRunGoesOn) {
    const auto project = orvogen::model::Project::create();
    project->addSFCModel(orvogen::sfc::Model::create(project.get()));
    testing_support::CapturedLog log;
    allocate(project);
    EXPECT_EQ(log.complaints().size(), 1u);
    ASSERT_FALSE(log.complaints().empty());
    EXPECT_NE(log.complaints().front().find("Unable to determine initial SFC state!"), std::string::npos);
}

} // namespace
