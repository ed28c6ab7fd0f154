#include "orvogen/gen/session/CodegenSession.h"

#include "orvogen/gen/session/GlobalVariablePortMappingSession.h"
#include "orvogen/gen/session/InterfaceSession.h"
#include "orvogen/gen/session/ProgramSet.h"
#include "orvogen/gen/session/RemoteSession.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/gen/session/StateSession.h"
#include "orvogen/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "orvogen/sdf/gen/session/InlineSession.h"
#include "orvogen/sdf/gen/session/PortMappingSession.h"
#include "util/Exception.h"
#include "util/InQuotes.h"

#include <algorithm>
#include <cctype>

namespace orvogen::gen::session {

CodegenSession::CodegenSession(const std::filesystem::path& outputDirectory,
                               const std::shared_ptr<orvogen::gen::build::Platform>& platform,
                               const std::shared_ptr<orvogen::gen::build::ToolChain>& toolChain,
                               ServiceLevel serviceLevel, std::uint16_t objectIdUnit,
                               const std::shared_ptr<orvogen::gen::report::ReportSet>& reportSet,
                               const std::string& prefix)
    : m_outputDirectory(outputDirectory), m_platform(platform), m_toolChain(toolChain),
      m_serviceLevel(serviceLevel), m_objectIdUnit(objectIdUnit), m_reportSet(reportSet), m_prefix(prefix),
      m_serializationIds(SerializationIdSession::create()),
      m_portMapping(orvogen::sdf::gen::session::PortMappingSession::create()),
      m_interface(InterfaceSession::create()), m_globalPorts(GlobalVariablePortMappingSession::create()),
      m_remote(RemoteSession::create(objectIdUnit)), m_programs(ProgramSet::create()),
      m_states(StateSession::create()) {}

CodegenSession::~CodegenSession() = default;

namespace {

// The prefix begins generated file names and C names.
void checkPrefix(const std::string& prefix) {
    const auto nameCharacter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    };
    if (!std::all_of(prefix.begin(), prefix.end(), nameCharacter) ||
        (!prefix.empty() && std::isdigit(static_cast<unsigned char>(prefix[0]))))
        throw util::Exception(
            "The name prefix " + util::inQuotes(prefix) +
            " cannot begin C names: use letters, digits and underscores, not a digit first.");
}

} // namespace

std::shared_ptr<CodegenSession>
CodegenSession::create(const std::filesystem::path& outputDirectory,
                       const std::shared_ptr<orvogen::gen::build::Platform>& platform,
                       const std::shared_ptr<orvogen::gen::build::ToolChain>& toolChain,
                       ServiceLevel serviceLevel, std::uint16_t objectIdUnit,
                       const std::shared_ptr<orvogen::gen::report::ReportSet>& reportSet,
                       const std::string& prefix) {
    checkPrefix(prefix);
    return std::shared_ptr<CodegenSession>(new CodegenSession(outputDirectory, platform, toolChain,
                                                              serviceLevel, objectIdUnit, reportSet, prefix));
}

std::shared_ptr<orvogen::sdf::gen::session::ActorTypeSpecializationSession>
CodegenSession::getActorTypeSpecializationSession(const orvogen::sdf::Model* model) {
    auto& session = m_specializations[model];
    if (!session)
        session = orvogen::sdf::gen::session::ActorTypeSpecializationSession::create();
    return session;
}

std::shared_ptr<orvogen::sdf::gen::session::InlineSession> CodegenSession::getInlineSession() {
    if (!m_inline)
        m_inline = orvogen::sdf::gen::session::InlineSession::create(this);
    return m_inline;
}

std::shared_ptr<InterfaceSession> CodegenSession::getInputInterfaceSession(const orvogen::sdf::Model* model) {
    return interfaceSessionOf(m_inputInterfaces, model);
}

std::shared_ptr<InterfaceSession>
CodegenSession::getOutputInterfaceSession(const orvogen::sdf::Model* model) {
    return interfaceSessionOf(m_outputInterfaces, model);
}

} // namespace orvogen::gen::session
