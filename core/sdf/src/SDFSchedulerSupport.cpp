#include "SDFSchedulerSupport.h"

#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Model.h"

namespace orvogen::sdf::scheduling {

std::string vertexLabel(const SDFvertexBundle& vertex) {
    if (vertex.actor)
        return "\"" + vertex.actor->getName().toStdString() + "\"";
    return "vertex " + std::to_string(vertex.index);
}

std::string programLabel(const orvogen::model::Program* program) {
    if (const auto* subprogram = dynamic_cast<const Model*>(program))
        return "subprogram \"" + subprogram->getName().toStdString() + "\"";
    return "program";
}

} // namespace orvogen::sdf::scheduling
