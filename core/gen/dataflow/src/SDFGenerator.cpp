#include "orvogen/sdf/gen/SDFGenerator.h"

#include "DataflowNames.h"
#include "orvogen/CodeTemplate.h"
#include "orvogen/gen/StandardGenerator.h"
#include "orvogen/gen/session/CMakeSession.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/sdf/ActorConfigurationGenerator.h"
#include "orvogen/sdf/ActorImplementationGenerator.h"
#include "orvogen/sdf/ActorPrototypeGenerator.h"
#include "orvogen/sdf/ActorTypeImplementationGenerator.h"
#include "orvogen/sdf/ActorTypeSpecialization.h"
#include "orvogen/sdf/LoopImplementationGenerator.h"
#include "orvogen/sdf/LoopPrototypeGenerator.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/PortAllocImplementationGenerator.h"
#include "orvogen/sdf/PortAllocPrototypeGenerator.h"
#include "orvogen/sdf/StartImplementationGenerator.h"
#include "orvogen/sdf/StopImplementationGenerator.h"
#include "orvogen/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "orvoutil/Log.h"
#include "orvoutil/gen/c/CHeaderFile.h"
#include "orvoutil/gen/c/CInclude.h"
#include "orvoutil/gen/c/CSourceFile.h"

namespace orvogen::sdf::gen {

using orvoutil::gen::c::CHeaderFile;
using orvoutil::gen::c::CInclude;
using orvoutil::gen::c::CSourceFile;

SDFGenerator::SDFGenerator(const std::filesystem::path& outputDirectory,
                           std::shared_ptr<orvogen::gen::session::CMakeSession> buildList,
                           std::shared_ptr<orvogen::gen::session::CodegenSession> session)
    : PathGenerator(outputDirectory), m_buildList(std::move(buildList)), m_session(std::move(session)) {}

void SDFGenerator::visitModel(std::shared_ptr<Model> model) {
    auto& identifiers = *m_session->getSerializationIdSession();
    if (!model->getSchedule())
        orvoutil::Log::singleton() << orvoutil::Log::Note << "Code generation: SDF model \""
                                   << model->getName().toStdString() << "\" is empty." << '\n';
    const std::string& group = model->getIdentifier(identifiers);
    const std::filesystem::path folder = orvogen::gen::StandardGenerator::sdfCodeFolderName / group;
    const std::string& prefix = m_session->getPrefix();

    writeInstanceFiles(model, folder);

    const auto source = CSourceFile::create(path(), folder, prefix + "sdf.c");
    PortAllocImplementationGenerator bufferDefinitions(source, m_session);
    m_buildList->addSource(group, source);
    model->acceptGenerator(bufferDefinitions);

    const auto header = CHeaderFile::create(path(), folder, prefix + "sdf.h");
    PortAllocPrototypeGenerator bufferDeclarations(header, m_session);
    m_buildList->addHeader(group, header);
    model->acceptGenerator(bufferDeclarations);
    model->addInclude(CInclude::create(header, CInclude::Quoted));

    LoopPrototypeGenerator prototypes(header, m_session);
    model->acceptGenerator(prototypes);

    // The local functions of the block types expanded in place here.
    ActorTypeImplementationGenerator localFunctions(source, m_session);
    for (const auto& [specialization, kinds] : *m_session->getActorTypeSpecializationSession(model.get()))
        localFunctions.writeLocalFunctions(specialization, orvogen::CodeTemplate::LocalRole, true);

    StartImplementationGenerator start(source, m_session);
    LoopImplementationGenerator step(source, m_session);
    StopImplementationGenerator stop(source, m_session);
    model->acceptGenerator(start);
    model->acceptGenerator(step);
    model->acceptGenerator(stop);
}

void SDFGenerator::writeInstanceFiles(const std::shared_ptr<Model>& model,
                                      const std::filesystem::path& folder) {
    auto& identifiers = *m_session->getSerializationIdSession();
    const std::string& group = model->getIdentifier(identifiers);
    const std::string& prefix = m_session->getPrefix();
    const auto specializations = m_session->getActorTypeSpecializationSession(model.get());
    for (const auto& [specialization, kinds] : *specializations) {
        const std::string name = prefix + specialization->getIdentifier(identifiers, model.get());
        const auto header = CHeaderFile::create(path(), folder, name + "_instance.h");
        ActorPrototypeGenerator declarations(header, m_session);
        declarations.visitModel(model);
        m_buildList->addHeader(group, header);
        specialization->acceptGenerator(declarations);
        const auto headerInclude = CInclude::create(header, CInclude::Quoted);
        specialization->addInclude(headerInclude);
        model->addInclude(headerInclude);

        const auto source = CSourceFile::create(path(), folder, name + "_instance.c");
        ActorImplementationGenerator definitions(source, m_session);
        definitions.visitModel(model);
        m_buildList->addSource(group, source);
        specialization->acceptGenerator(definitions);
        source->addInclude(headerInclude);

        ActorConfigurationGenerator configuration(m_session, model);
        specialization->acceptGenerator(configuration);
    }
}

} // namespace orvogen::sdf::gen
