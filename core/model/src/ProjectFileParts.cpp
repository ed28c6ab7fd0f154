/*
 * Passes parts of the project file between their XML elements and the dataflow and device modules,
 * which do the actual parsing and generating. Reading makes one subprogram from its element.
 * Writing sends the objects to a generator bound to the target element. For subprograms, the type
 * choices are collected across the whole project and written first, then the subprograms
 * themselves, both under one session.
 */
#include "ProjectFileParts.h"

#include "orvogen/device/gen/XMLGenerator.h"
#include "orvogen/device/model/DeviceType.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorTypeSpecialization.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvogen/sdf/XMLGenerator.h"

#include <set>

namespace orvogen::model::file {

std::shared_ptr<orvogen::sdf::Model> readDataflowProgram(Project& project, const xercesc::DOMElement* sdf,
                                                         const Session& session) {
    return orvogen::sdf::Model::create(&project, sdf, session);
}

void writeDeviceType(orvogen::device::model::DeviceType& type, xercesc::DOMElement* element) {
    orvogen::device::gen::XMLGenerator writer(element);
    type.acceptGenerator(writer);
}

void writeDataflowPrograms(const Project& project, xercesc::DOMElement* utspecs, xercesc::DOMElement* sdfs,
                           const Session& session) {
    // Blocks with equal choices share one md:utspec.
    std::set<std::shared_ptr<orvogen::sdf::ActorTypeSpecialization>,
             orvogen::sdf::lessActorTypeSpecialization>
        used;
    for (auto entry = project.getSDFModelsBegin(); entry != project.getSDFModelsEnd(); ++entry) {
        const auto& graph = Project::sdfModelFromIterator(entry)->getSDFGraph()->getGraph();
        for (auto vertex : boost::make_iterator_range(boost::vertices(graph))) {
            // A block without a specialization yields a null pointer here and adds nothing to the
            // set.
            if (const auto& specialization = graph[vertex].actor->getActorTypeSpecialization())
                used.insert(specialization);
        }
    }
    orvogen::sdf::XMLGenerator choices(utspecs, session);
    for (const auto& specialization : used)
        specialization->acceptGenerator(choices);
    // Uses the same session as the choices, so an object registered while they were written keeps
    // its identifier here.
    orvogen::sdf::XMLGenerator programs(sdfs, session);
    for (auto entry = project.getSDFModelsBegin(); entry != project.getSDFModelsEnd(); ++entry)
        Project::sdfModelFromIterator(entry)->acceptGenerator(programs);
}

} // namespace orvogen::model::file
