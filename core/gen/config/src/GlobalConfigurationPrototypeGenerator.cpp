#include "orvogen/gen/GlobalConfigurationPrototypeGenerator.h"

#include "DataflowSubprograms.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "orvogen/sdf/gen/session/ConfigurationSession.h"
#include "orvoutil/gen/GeneratedText.h"
#include "orvoutil/gen/c/CInclude.h"
#include "util/IndentStream.h"

namespace orvogen::gen {

using orvoutil::gen::c::CInclude;

GlobalConfigurationPrototypeGenerator::GlobalConfigurationPrototypeGenerator(
    const std::shared_ptr<orvoutil::gen::c::CHeaderFile>& file,
    std::shared_ptr<session::CodegenSession> session)
    : CHeaderFileGenerator(file), m_session(std::move(session)) {}

void GlobalConfigurationPrototypeGenerator::visitProject(std::shared_ptr<orvogen::model::Project>) {
    auto& identifiers = *m_session->getSerializationIdSession();
    const std::string& prefix = m_session->getPrefix();
    auto& header = *headerFile();
    std::ostream& out = file();
    header.addInclude(CInclude::create("vn/memory.h", CInclude::Quoted));
    header.addInclude(CInclude::create("vn/timer/syncedexec.h", CInclude::Quoted));
    if (!m_session->isServiceLevelNone()) {
        header.addInclude(CInclude::create("vn/remote/serviceimpl.h", CInclude::Quoted));
        out << "#define MODE_NONE 0x00\n#define MODE_READ 0x01\n#define MODE_WRITE 0x02\n\n";
        out << "extern VN_RAM_CONST(uint32_t) service_program_id;\n\n";
    }

    const auto members = orvoutil::gen::GeneratedText::create();
    for (const auto& subprogram : config::dataflowSubprograms(*m_session->getProgramSet())) {
        const auto& configuration =
            *m_session->getActorTypeSpecializationSession(subprogram.get())->getConfigurationSession();
        for (auto include = configuration.beginInOrder(); include != configuration.endInOrder(); ++include)
            header.addInclude(**include);
        if (configuration.getConfigurationSets().empty())
            continue;
        const std::string& id = subprogram->getIdentifier(identifiers);
        *members << "struct /* config_" << id << "_t */\n{\n" << util::indent;
        for (const auto& set : configuration.getConfigurationSets())
            *members << prefix << set.getName() << "_t config_" << set.getName() << "[" << set.size()
                     << "];\n";
        *members << util::rev_indent << "} config_" << id << ";\n";
    }

    if (members->content().empty()) {
        out << "/* No global configuration since the model contains no internal state */\n";
    } else {
        out << "/* Global configuration */\ntypedef struct\n{\n"
            << util::indent << members->content() << util::rev_indent << "} " << prefix << "config_t;\n\n";
        out << "extern VN_ROM_CONST(" << prefix << "config_t) " << prefix << "default_config;\n";
    }
    out << "\n/* Synchronized execution handle */\nextern vn_syncedExec_handle_t syncedExec_handle;\n";
    out << "\n/* Synchronization callback function pointer */\nextern vn_syncedExec_callback_t "
           "syncedExec_callback;\n";
}

void GlobalConfigurationPrototypeGenerator::visitProjectSettings(
    std::shared_ptr<orvogen::model::ProjectSettings>) {}

} // namespace orvogen::gen
