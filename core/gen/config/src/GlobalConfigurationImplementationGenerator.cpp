/*
 * Assembles the configuration source from parts that helper functions write. A single visit to the
 * project does all the work: it lists the dataflow subprograms, collects their service variables,
 * and then writes the tables, the default values and the synchronization objects in that order.
 * The session supplies the prefix, the programs and the identifiers, and its service level decides
 * which parts appear.
 */
#include "orvogen/gen/GlobalConfigurationImplementationGenerator.h"

#include "DataflowSubprograms.h"
#include "DefaultConfiguration.h"
#include "LocalServiceFunctions.h"
#include "ObjectIdTables.h"
#include "ServiceVariables.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/gen/session/RemoteSession.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/sdf/Model.h"
#include "orvoutil/gen/GeneratedText.h"
#include "orvoutil/gen/c/CInclude.h"

#include <filesystem>

namespace orvogen::gen {

using orvoutil::gen::c::CInclude;

GlobalConfigurationImplementationGenerator::GlobalConfigurationImplementationGenerator(
    const std::shared_ptr<orvoutil::gen::c::CSourceFile>& file,
    std::shared_ptr<session::CodegenSession> session)
    : CSourceFileGenerator(file), m_session(std::move(session)) {}

void GlobalConfigurationImplementationGenerator::visitProject(std::shared_ptr<orvogen::model::Project>) {
    const std::string& prefix = m_session->getPrefix();
    auto& source = *sourceFile();
    std::ostream& out = file();
    const bool service = !m_session->isServiceLevelNone();
    // The remote session is asked for the program identifier only when services are generated.
    if (service)
        config::writeProgramIdentifier(out, m_session->getRemoteSession()->getProgramId());

    const auto subprograms = config::dataflowSubprograms(*m_session->getProgramSet());
    ServiceVariableCollector collector(*m_session);
    auto& identifiers = *m_session->getSerializationIdSession();
    // Collection runs at every service level, and the callback adds the header of each model the
    // collector reports. For an identifier "add" and a prefix "p_" that is "sdf/add/p_sdf.h".
    for (const auto& subprogram : subprograms)
        collector.collect(subprogram, [&](const orvogen::sdf::Model& owner) {
            source.addInclude(CInclude::create(std::filesystem::path("sdf") /
                                                   owner.getIdentifier(identifiers) / (prefix + "sdf.h"),
                                               CInclude::Quoted));
        });
    const ServiceVariableMap& variables = collector.variables();

    if (service) {
        // The tables go to a buffer first; with no variables their text is dropped, and the two
        // includes are left out with it.
        const auto tables = orvoutil::gen::GeneratedText::create();
        config::writeObjectIdTables(*tables, variables, *m_session);
        if (!variables.empty()) {
            source.addInclude(CInclude::create("vn/codegen.h", CInclude::Quoted));
            source.addInclude(CInclude::create("vn/remote/marshal.h", CInclude::Quoted));
            out << tables->content();
        }
    }
    config::writeDefaultConfiguration(out, subprograms, *m_session);
    out << "\n/* Synchronized execution handle */\nvn_syncedExec_handle_t syncedExec_handle;\n";
    // The callback starts as a null pointer, so code that calls it has to set it first.
    out << "\n/* Synchronization callback function pointer */\nvn_syncedExec_callback_t syncedExec_callback "
           "= 0;\n";
    if (service)
        config::writeLocalServiceFunctions(out, prefix + "object_id_tables", variables.size());
}

// The settings add nothing to this source.
void GlobalConfigurationImplementationGenerator::visitProjectSettings(
    std::shared_ptr<orvogen::model::ProjectSettings>) {}

} // namespace orvogen::gen
