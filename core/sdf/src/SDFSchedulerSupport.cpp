/*
 * Names vertices and programs for scheduler messages and finds how many firings one period may
 * take. The limit comes from the project of a dataflow subprogram; each step that yields no usable
 * setting falls back to the default, so scheduling goes on with a limit in force.
 */
#include "SDFSchedulerSupport.h"

#include "orvogen/model/Project.h"
#include "orvogen/model/ProjectSettings.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Model.h"
#include "orvoutil/Log.h"
#include "util/InQuotes.h"

#include <charconv>

namespace orvogen::sdf::scheduling {

std::string vertexLabel(const SDFvertexBundle& vertex) {
    if (vertex.actor)
        return "\"" + vertex.actor->getName().toStdString() + "\"";
    return "vertex " + std::to_string(vertex.index);
}

std::string programLabel(const orvogen::model::Program* program) {
    // The cast also gives null for a null program, which is then labelled plainly.
    if (const auto* subprogram = dynamic_cast<const Model*>(program))
        return "subprogram \"" + subprogram->getName().toStdString() + "\"";
    return "program";
}

std::uint64_t firingLimit(const orvogen::model::Program* program) {
    const auto* subprogram = dynamic_cast<const Model*>(program);
    const orvogen::model::Project* project = subprogram ? subprogram->getProject() : nullptr;
    if (!project)
        return SDFValidScheduler::defaultMaximumFirings;
    orvogen::model::ProjectSettings& settings = *project->settings();
    if (!settings.isSet(orvogen::model::ProjectSettings::GENERIC))
        return SDFValidScheduler::defaultMaximumFirings;
    // A copy: the default given is a temporary.
    const std::string text = settings.getChildren(orvogen::model::ProjectSettings::GENERIC)
                                 .getValue(SDFValidScheduler::maximumFiringsSetting, "");
    if (text.empty())
        return SDFValidScheduler::defaultMaximumFirings;
    std::uint64_t limit = 0;
    // The whole text must be one positive decimal number: "500" is taken, while "500x" stops
    // before the end, "-5" and " 5" do not parse, "0" fails the last test and a number beyond 64
    // bits reports an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), limit);
    if (error == std::errc() && end == text.data() + text.size() && limit > 0)
        return limit;
    orvoutil::Log::singleton() << orvoutil::Log::Warning << "The project setting "
                               << util::inQuotes(SDFValidScheduler::maximumFiringsSetting) << " holds "
                               << util::inQuotes(text) << ", which is no count of firings: the limit stays "
                               << SDFValidScheduler::defaultMaximumFirings << "." << '\n';
    return SDFValidScheduler::defaultMaximumFirings;
}

} // namespace orvogen::sdf::scheduling
