#include "SDFSchedulerSupport.h"

#include "orvogen/sdf/Actor.h"

namespace orvogen::sdf::scheduling {

std::string vertexLabel(const SDFvertexBundle& vertex) {
    if (vertex.actor)
        return "\"" + vertex.actor->getName().toStdString() + "\"";
    return "vertex " + std::to_string(vertex.index);
}

} // namespace orvogen::sdf::scheduling
