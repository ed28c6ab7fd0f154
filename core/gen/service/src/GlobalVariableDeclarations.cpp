/*
 * Builds the list from which the global header and source are written, so that both name and type
 * each variable alike. It walks the project-wide interface in name order and looks up the port for
 * each name.
 */
#include "GlobalVariableDeclarations.h"

#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/gen/session/GlobalVariablePortMappingSession.h"
#include "orvogen/gen/session/InterfaceSession.h"
#include "orvogen/model/GlobalVariablePort.h"
#include "orvogen/model/Variable.h"
#include "util/Exception.h"
#include "util/InQuotes.h"

namespace orvogen::gen {

std::vector<GlobalVariableDeclaration> globalVariableDeclarations(session::CodegenSession& session) {
    const session::GlobalVariablePortMappingSession& ports = *session.getGlobalVariablePortMappingSession();
    std::vector<GlobalVariableDeclaration> declarations;
    for (const auto& [name, variable] : *session.getInterfaceSession()) {
        const std::shared_ptr<orvogen::model::GlobalVariablePort> port = ports.getMapping(name);
        if (!port)
            throw util::Exception("Global variable " + util::inQuotes(name) +
                                  " has no port in generated code.");
        // With prefix "P_" and port identifier "speed", for example, cName becomes "P_speed"; the
        // C type comes from the variable, not from the port.
        declarations.push_back(
            {name, variable->getType()->getCIdentifier(),
             session.getPrefix() + port->getIdentifier(*session.getSerializationIdSession()), variable});
    }
    return declarations;
}

} // namespace orvogen::gen
