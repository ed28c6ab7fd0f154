#include "orvogen/sdf/LoopPrototypeGenerator.h"

#include "DataflowNames.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/sdf/Model.h"
#include "orvoutil/gen/c/CHeaderFile.h"

namespace orvogen::sdf {

LoopPrototypeGenerator::LoopPrototypeGenerator(const std::shared_ptr<orvoutil::gen::c::CHeaderFile>& file,
                                               std::shared_ptr<orvogen::gen::session::CodegenSession> session)
    : CHeaderFileGenerator(file), m_session(std::move(session)) {}

LoopPrototypeGenerator::LoopPrototypeGenerator(const std::filesystem::path& outputDirectory,
                                               const std::filesystem::path& folder,
                                               const std::filesystem::path& fileName,
                                               std::shared_ptr<orvogen::gen::session::CodegenSession> session)
    : CHeaderFileGenerator(outputDirectory, folder, fileName), m_session(std::move(session)) {}

void LoopPrototypeGenerator::visitModel(std::shared_ptr<Model> model) {
    dataflow_code::addInclude(*headerFile(), "vn/timer/alarm.h");
    const std::string& name = model->getIdentifier(*m_session->getSerializationIdSession());
    const std::string& prefix = m_session->getPrefix();
    file() << "/* Function implementing " << name << "'s start */\n"
           << "void " << prefix << "start_" << name << " (vn_alarm_tick_t mu);\n\n"
           << "/* Function implementing " << name << "'s synchronous semantic */\n"
           << "void " << prefix << "step_" << name << " (void);\n\n"
           << "/* Function implementing " << name << "'s stop */\n"
           << "void " << prefix << "stop_" << name << " (void);\n\n";
}

} // namespace orvogen::sdf
