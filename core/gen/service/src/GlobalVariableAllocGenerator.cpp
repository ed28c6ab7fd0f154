/*
 * Registers the project's global variables with the generation session: a port for each name in
 * the port mapping session, and the variable itself in the project-wide interface session.
 * globalVariableDeclarations later joins the two by name, so this pass has to run before it.
 */
#include "orvogen/gen/GlobalVariableAllocGenerator.h"

#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/gen/session/GlobalVariablePortMappingSession.h"
#include "orvogen/gen/session/InterfaceSession.h"
#include "orvogen/model/GlobalVariablePort.h"
#include "orvogen/model/Project.h"

namespace orvogen::gen {

GlobalVariableAllocGenerator::GlobalVariableAllocGenerator(
    const std::shared_ptr<session::CodegenSession>& session)
    : m_session(session) {}

void GlobalVariableAllocGenerator::visitProject(std::shared_ptr<orvogen::model::Project> project) {
    session::GlobalVariablePortMappingSession& ports = *m_session->getGlobalVariablePortMappingSession();
    session::InterfaceSession& interfaces = *m_session->getInterfaceSession();
    for (auto entry = project->getGlobalVariablesBegin(); entry != project->getGlobalVariablesEnd();
         ++entry) {
        const std::string& name = orvogen::model::Project::globalVariableNameFromIterator(entry);
        const std::shared_ptr<orvogen::model::GlobalVariable> variable =
            orvogen::model::Project::globalVariableFromIterator(entry);
        if (!ports.getMapping(name)) {
            const auto port =
                orvogen::model::GlobalVariablePort::create(variable->getType(), util::XmlString(name));
            ports.setMapping(name, port);
            // The returned identifier is dropped here; globalVariableDeclarations asks the same
            // port for it again to form the C name.
            port->getIdentifier(*m_session->getSerializationIdSession());
        }
        // Not unique, so a second run over the same session, which meets names already held,
        // passes as long as the data types agree.
        interfaces.addInterface(name, variable, false);
    }
}

void GlobalVariableAllocGenerator::visitProjectSettings(std::shared_ptr<orvogen::model::ProjectSettings>) {}

} // namespace orvogen::gen
