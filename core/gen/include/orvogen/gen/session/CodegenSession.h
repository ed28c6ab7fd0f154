#pragma once

#include "orvogen/gen/ServiceLevel.h"
#include "orvogen/gen/session/InterfaceSession.h"
#include "util/SharedForThisEnabled.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace orvogen {
namespace model {
class Project;
}
namespace sdf {
class Model;
namespace gen::session {
class ActorTypeSpecializationSession;
class InlineSession;
class PortMappingSession;
} // namespace gen::session
} // namespace sdf
namespace gen {
namespace build {
class Platform;
class ToolChain;
} // namespace build
namespace report {
class ReportSet;
}
} // namespace gen
} // namespace orvogen

namespace orvogen::gen::session {

class GlobalVariablePortMappingSession;
class ProgramSet;
class RemoteSession;
class SerializationIdSession;
class StateSession;

// The shared state of one code generation run: its settings (output
// directory, platform, tool chain, service level, object identifier unit,
// report sections, name prefix, project) and the sub-sessions in which each
// pass leaves its results for the passes after it. Used by the GUI thread
// during one generation; only the remote and state sessions are read later,
// by the debugger.
class CodegenSession : public util::SharedForThisEnabled<CodegenSession> {
public:
    // Per dataflow subprogram.
    using SpecializationSessions =
        std::map<const orvogen::sdf::Model*, std::shared_ptr<orvogen::sdf::gen::session::ActorTypeSpecializationSession>>;
    // Per dataflow subprogram: the variables of its interface blocks.
    using InterfaceSessions = InterfaceSessionMap;
    // Name a template expanded in place may use -> (C type, C expression).
    using TokenMap = std::map<std::string, std::pair<std::string, std::string>>;

    static std::shared_ptr<CodegenSession>
    create(const std::filesystem::path& outputDirectory, const std::shared_ptr<orvogen::gen::build::Platform>& platform,
           const std::shared_ptr<orvogen::gen::build::ToolChain>& toolChain, ServiceLevel serviceLevel,
           std::uint16_t objectIdUnit, const std::shared_ptr<orvogen::gen::report::ReportSet>& reportSet,
           const std::string& prefix);
    CodegenSession(const CodegenSession&) = delete;
    CodegenSession& operator=(const CodegenSession&) = delete;
    ~CodegenSession();

    const std::filesystem::path& getOutputDirectory() const { return m_outputDirectory; }
    const std::shared_ptr<orvogen::gen::build::Platform>& getPlatform() const { return m_platform; }
    void setPlatform(const std::shared_ptr<orvogen::gen::build::Platform>& platform) { m_platform = platform; }
    const std::shared_ptr<orvogen::gen::build::ToolChain>& getToolChain() const { return m_toolChain; }
    void setToolChain(const std::shared_ptr<orvogen::gen::build::ToolChain>& toolChain) { m_toolChain = toolChain; }

    ServiceLevel getServiceLevel() const { return m_serviceLevel; }
    bool isServiceLevelNone() const { return m_serviceLevel == ServiceLevel::none; }
    bool isServiceLevelService() const { return m_serviceLevel == ServiceLevel::service; }
    bool isServiceLevelDebug() const { return m_serviceLevel == ServiceLevel::debug; }
    std::uint16_t getObjectIdUnit() const { return m_objectIdUnit; }
    const std::shared_ptr<orvogen::gen::report::ReportSet>& getReportSet() const { return m_reportSet; }
    const std::string& getPrefix() const { return m_prefix; }

    const std::shared_ptr<orvogen::model::Project>& getProject() const { return m_project; }
    void setProject(const std::shared_ptr<orvogen::model::Project>& project) { m_project = project; }

    const std::shared_ptr<SerializationIdSession>& getSerializationIdSession() const { return m_serializationIds; }
    // Made empty on the first request for the subprogram.
    std::shared_ptr<orvogen::sdf::gen::session::ActorTypeSpecializationSession>
    getActorTypeSpecializationSession(const orvogen::sdf::Model* model);
    // Made on the first request.
    std::shared_ptr<orvogen::sdf::gen::session::InlineSession> getInlineSession();
    const std::shared_ptr<orvogen::sdf::gen::session::PortMappingSession>& getPortMappingSession() const {
        return m_portMapping;
    }
    // The project-wide interface: the global variables by name.
    const std::shared_ptr<InterfaceSession>& getInterfaceSession() const { return m_interface; }
    InterfaceSessions& getInputInterfaceSessions() { return m_inputInterfaces; }
    InterfaceSessions& getOutputInterfaceSessions() { return m_outputInterfaces; }
    // Made empty on the first request for the subprogram.
    std::shared_ptr<InterfaceSession> getInputInterfaceSession(const orvogen::sdf::Model* model);
    std::shared_ptr<InterfaceSession> getOutputInterfaceSession(const orvogen::sdf::Model* model);
    const std::shared_ptr<GlobalVariablePortMappingSession>& getGlobalVariablePortMappingSession() const {
        return m_globalPorts;
    }
    const std::shared_ptr<RemoteSession>& getRemoteSession() const { return m_remote; }
    const std::shared_ptr<ProgramSet>& getProgramSet() const { return m_programs; }
    const std::shared_ptr<StateSession>& getStateSession() const { return m_states; }

    // Whether step code marks entering and leaving each state for the debugger.
    bool isDebugStateMarking() const { return isServiceLevelDebug() && m_debugMarkers; }

    TokenMap& getTokenMap() { return m_tokens; }
    // True while a template is being expanded in place into step code.
    bool isInlineExpansion() const { return m_inlineExpansion; }
    void setInlineExpansion(bool inlineExpansion) { m_inlineExpansion = inlineExpansion; }

private:
    CodegenSession(const std::filesystem::path& outputDirectory,
                   const std::shared_ptr<orvogen::gen::build::Platform>& platform,
                   const std::shared_ptr<orvogen::gen::build::ToolChain>& toolChain, ServiceLevel serviceLevel,
                   std::uint16_t objectIdUnit, const std::shared_ptr<orvogen::gen::report::ReportSet>& reportSet,
                   const std::string& prefix);

    std::filesystem::path m_outputDirectory;
    std::shared_ptr<orvogen::gen::build::Platform> m_platform;
    std::shared_ptr<orvogen::gen::build::ToolChain> m_toolChain;
    ServiceLevel m_serviceLevel;
    std::uint16_t m_objectIdUnit;
    std::shared_ptr<orvogen::gen::report::ReportSet> m_reportSet;
    std::string m_prefix;
    std::shared_ptr<orvogen::model::Project> m_project;
    std::shared_ptr<SerializationIdSession> m_serializationIds;
    SpecializationSessions m_specializations;
    std::shared_ptr<orvogen::sdf::gen::session::InlineSession> m_inline;
    std::shared_ptr<orvogen::sdf::gen::session::PortMappingSession> m_portMapping;
    std::shared_ptr<InterfaceSession> m_interface;
    InterfaceSessions m_inputInterfaces;
    InterfaceSessions m_outputInterfaces;
    std::shared_ptr<GlobalVariablePortMappingSession> m_globalPorts;
    std::shared_ptr<RemoteSession> m_remote;
    std::shared_ptr<ProgramSet> m_programs;
    std::shared_ptr<StateSession> m_states;
    bool m_debugMarkers = true;
    TokenMap m_tokens;
    bool m_inlineExpansion = false;
};

} // namespace orvogen::gen::session
