/*
 * Builds the ring program as data, writes it as project text and loads that text into a scheduled
 * program. blueprints() settles blocks, links and constants, and projectText() names each block by
 * its index in that plan. The Loaded constructor reads the text back, flattens the schedule and
 * recovers the indices from the names, so a plan index means the same block throughout.
 * loadedProgram() does the process-wide setup before the first load and then hands out one cached
 * program per size.
 */
#include "ControlRing.h"

#include "orvogen/Singletons.h"
#include "orvogen/sdf/SDFScheduleNode.h"
#include "testing/ProjectFiles.h"
#include "util/PluginLoader.h"

#include <ctime>
#include <map>
#include <sstream>

namespace control_ring {

// The enumerators of Kind and the rows of `types` must keep the same order: Kind::Narrow is 3 and
// picks the fourth row, the cast from double to float.
const TypeInfo& typeOf(Kind kind) {
    return types[static_cast<std::size_t>(kind)];
}

// Links are plan indices counted from the cell's base. `blocks` has to be a multiple of
// cellBlocks: 25 would yield 20 blueprints, while the first cell's setpoint would still link to
// block 24.
std::vector<Blueprint> blueprints(int blocks) {
    std::vector<Blueprint> plan;
    for (int cell = 0; cell < blocks / cellBlocks; ++cell) {
        const int base = cell * cellBlocks;
        const bool first = cell == 0;
        const bool even = cell % 2 == 0;
        const double amplitude = 0.5 + 0.25 * (cell % 5);
        const double gain = 0.75 + 0.25 * (cell % 3);
        const double integral = 1.0 + cell % 4;
        // With amplitude 0.5 and the echo starting at 0, this gives 0.5, then 0.5 - 0.5 = 0, then
        // 0.5 again. The delay of 1 is what lets the pair form a loop that can still be scheduled.
        plan.push_back({Kind::Subtraction, {{1, base + echo, 1}}, {{0, amplitude}}});
        plan.push_back({Kind::Multiplication, {{0, base + toggle, 0}}, {{1, 1.0}}});
        plan.push_back({Kind::Subtraction,
                        {{0, first ? blocks - 1 : base - 1, first ? 1u : 0u},
                         {1, base + widen, 1},
                         {2, base + toggle, 0}},
                        {}});
        plan.push_back({Kind::Narrow, {{0, base + deviation, 0}}, {}});
        // Maps 0 to 0 and 1 to `gain`, so the block simply multiplies by the gain.
        plan.push_back({Kind::Linear, {{0, base + narrow, 0}}, {{1, 0.0}, {2, 0.0}, {3, gain}, {4, 1.0}}});
        plan.push_back({Kind::PI, {{0, base + scale, 0}}, {{1, 0.5}, {2, integral}}});
        plan.push_back({even ? Kind::UpperLimit : Kind::LowerLimit,
                        {{0, base + controller, 0}},
                        {{1, even ? 3.0 : -3.0}}});
        plan.push_back({Kind::Smoothen, {{0, base + limiter, 0}}, {}});
        plan.push_back({Kind::Widen, {{0, base + smooth, 0}}, {}});
        if (even)
            plan.push_back({Kind::DeadZone, {{2, base + widen, 0}}, {{0, 0.5}, {1, 0.25}, {3, -0.25}}});
        else
            plan.push_back({Kind::Addition, {{0, base + widen, 0}, {1, base + echo, 0}}, {}});
    }
    return plan;
}

std::string number(double value) {
    std::ostringstream text;
    // A stream's default of 6 digits would round; 17 significant digits bring any finite double
    // back unchanged.
    text.precision(17);
    text << value;
    return text.str();
}

std::string projectText(const std::vector<Blueprint>& plan) {
    std::string text =
        project_file::openingWithGenericDevice() +
        "<md:utspecs><md:utspec md:id=\"no_templates\"/><md:utspec "
        "md:id=\"double_to_float\"><md:spec md:type=\"S\" md:curr=\"double\"/>"
        "<md:spec md:type=\"D\" md:curr=\"float\"/></md:utspec><md:utspec md:id=\"float_to_double\">"
        "<md:spec md:type=\"S\" md:curr=\"float\"/><md:spec md:type=\"D\" md:curr=\"double\"/></md:utspec>"
        "</md:utspecs><md:sdfs><md:sdf md:name=\"Main\" md:id=\"sdfmodel_main\"><md:units>";
    for (std::size_t block = 0; block < plan.size(); ++block) {
        const TypeInfo& type = typeOf(plan[block].kind);
        // The name is "b" and the plan index; the Loaded constructor parses the index back out of
        // it, so both have to change together.
        text += "<md:unit md:id=\"actor_" + std::to_string(block) + "\" md:type=\"" + type.type +
                "\" md:name=\"b" + std::to_string(block) +
                "\" md:deviceInstanceName=\"Generic\" md:variantName=\"" + type.type + "\" md:utspec=\"" +
                type.specialization + "\"><md:inVarExprs>";
        for (const Setting& setting : plan[block].settings)
            text += std::string("<md:varExpr md:varname=\"") + type.inputs[setting.input] + "\" md:value=\"" +
                    number(setting.value) + "\"/>";
        text += "</md:inVarExprs></md:unit>";
    }
    text += "</md:units><md:edges>";
    int edge = 0;
    for (std::size_t block = 0; block < plan.size(); ++block)
        for (const Link& link : plan[block].links)
            text += "<md:edge md:id=\"edge_" + std::to_string(edge++) +
                    "\" md:prod=\"1\" md:cons=\"1\" md:delay=\"" + std::to_string(link.delay) +
                    "\"><md:from md:unit=\"actor_" + std::to_string(link.from) + "\" md:con=\"" +
                    typeOf(plan[link.from].kind).output + "\"/><md:to md:unit=\"actor_" +
                    std::to_string(block) + "\" md:con=\"" + typeOf(plan[block].kind).inputs[link.input] +
                    "\"/></md:edge>";
    return text + "</md:edges></md:sdf></md:sdfs><md:sfcs/></md:model>";
}

namespace {

// The actors in the order one period fires them.
void appendFirings(const orvogen::sdf::SDFScheduleNode& node, std::vector<std::shared_ptr<Actor>>& firings) {
    // A leaf adds its actor once per repetition, an inner node its whole subtree: a count of 2
    // over A and B gives A B A B.
    for (std::uint64_t repetition = 0; repetition < node.getCount(); ++repetition) {
        if (const std::shared_ptr<Actor> actor = node.getActor()) {
            firings.push_back(actor);
            continue;
        }
        for (const auto& child : node.getChildren())
            appendFirings(*child, firings);
    }
}

} // namespace

// The early returns leave `firings` and `order` empty but the plan filled, so check `fault` before
// using the program.
Loaded::Loaded(int blocks) : plan(blueprints(blocks)) {
    util::XmlSerializer serializer;
    const auto document = project_file::parseText(serializer, projectText(plan));
    if (!document) {
        fault = "the generated project is not valid";
        return;
    }
    project = project_file::read(*document);
    program = orvogen::model::Project::sdfModelFromIterator(project->findSDFModel(util::XmlString("Main")));
    if (!program->getSchedule()) {
        fault = "the program has no schedule: " + program->getUnschedulableReason();
        return;
    }
    appendFirings(*program->getSchedule(), firings);
    // The floors hold one slot per block and invert `order` as a permutation, which works only if
    // every block fires exactly once per period.
    std::vector<int> fired(plan.size());
    for (const auto& actor : firings) {
        const int block = std::stoi(actor->getName().toStdString().substr(1));
        ++fired[static_cast<std::size_t>(block)];
        order.push_back(block);
    }
    for (const int count : fired)
        if (count != 1)
            fault = "the schedule does not fire every block once per period";
}

const Loaded& loadedProgram(int blocks) {
    // Loading the tables again would replace the types the programs loaded
    // before stand on.
    [[maybe_unused]] static const bool initialised = [] {
        orvogen::singletons_init(nullptr, "UTF-8");
        util::PluginLoader::singleton().addGlobalSearchPath(testing_support::binDir());
        project_file::loadInstalledTables(testing_support::stagedDataDir());
        return true;
    }();
    // Callers asking for the same size share one object, a load that ended in a fault included.
    // The reference stays valid as more sizes are added, since the map owns pointers.
    static std::map<int, std::unique_ptr<Loaded>> loaded;
    std::unique_ptr<Loaded>& program = loaded[blocks];
    if (!program)
        program = std::make_unique<Loaded>(blocks);
    return *program;
}

// Time spent sleeping or waiting does not count, and only the difference between two readings on
// the same thread means anything.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

} // namespace control_ring
