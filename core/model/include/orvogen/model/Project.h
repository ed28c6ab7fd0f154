#pragma once

#include "orvogen/model/GlobalVariable.h"
#include "orvogen/model/ProgramRef.h"
#include "orvogen/model/ProjectSettings.h"
#include "orvogen/observer/DataRole.h"
#include "orvoutil/gen/c/CGeneratable.h"
#include "util/SharedForThisEnabled.h"

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace orvogen::gen::session {
class RemoteSession;
}

namespace orvogen::sdf {
class ActorVariantRegistry;
class Model;
} // namespace orvogen::sdf

namespace orvogen::model {

// The user's document: its dataflow subprograms, its settings, its global
// variables, the actor variants its devices offer, the identifiers of the last code generation,
// its file name and execution mode. Every change of its contents is announced
// to its observers. The project takes no lock: it is edited in the GUI thread.
class Project : public util::SharedForThisEnabled<Project>,
                public orvoutil::gen::c::CGeneratable,
                public util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant>,
                public util::observer::Observer<orvogen::observer::DataRole, zeb::core::variant::Variant>,
                public ProgramRef {
public:
    using ObservableType =
        util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant>;
    // By name, compared byte-wise.
    using GlobalVariableMap = std::map<std::string, std::shared_ptr<GlobalVariable>>;
    using global_variable_iterator = GlobalVariableMap::const_iterator;
    // Ordered by address: the order has no meaning beyond being stable.
    using SDFModelSet = std::set<std::shared_ptr<orvogen::sdf::Model>>;
    using sdf_model_iterator = SDFModelSet::const_iterator;

    // The execution mode's key in the "generic" settings group, and its values.
    static const std::string EXECUTIONMODE;
    static const std::string EXECUTIONMODE_SIMULATION;
    static const std::string EXECUTIONMODE_INTERPRETATION;
    static const std::string EXECUTIONMODE_CODEGENERATION;

    // Option bits of a code generation run.
    enum CodegenOption : int {
        CodegenNoCompile = 1,
        CodegenNoUpload = 2,
        CodegenNoClean = 4,
        CodegenDebug = 8,
        CodegenIgnoreProgramId = 16,
    };

    // An empty project in simulation mode.
    static std::shared_ptr<Project> create();
    ~Project() override;

    std::shared_ptr<ProjectSettings> settings() const { return m_settings; }
    std::shared_ptr<orvogen::gen::session::RemoteSession> remoteSession() const { return m_remoteSession; }
    void setRemoteSession(const std::shared_ptr<orvogen::gen::session::RemoteSession>& session) {
        m_remoteSession = session;
    }
    std::shared_ptr<orvogen::sdf::ActorVariantRegistry> actorVariantRegistry() const {
        return m_actorVariantRegistry;
    }
    const std::string& filename() const { return m_filename; }
    void setFilename(const std::string& filename) { m_filename = filename; }

    // 0 simulation, 1 interpretation, 2 code generation.
    int executionMode() const { return m_executionMode; }
    // Stores the mode as given and mirrors it in the settings, where every
    // value other than 1 and 2 reads "simulation". Notifies nothing.
    void setExecutionMode(int mode);

    // Announces ProgramAdded, with the program as sender, when the program was
    // not held yet. Names are not checked here: a program takes a unique name
    // when it is made or renamed.
    void addSDFModel(const std::shared_ptr<orvogen::sdf::Model>& model);
    // Announces ProgramRemoved, with the program as sender, when it was held.
    void removeSDFModel(const std::shared_ptr<orvogen::sdf::Model>& model);
    // The first held subprogram of exactly that name, or the end.
    sdf_model_iterator findSDFModel(const util::XmlString& name) const;
    std::size_t getSDFModelCount() const { return m_sdfModels.size(); }
    sdf_model_iterator getSDFModelsBegin() const { return m_sdfModels.begin(); }
    sdf_model_iterator getSDFModelsEnd() const { return m_sdfModels.end(); }
    static const std::shared_ptr<orvogen::sdf::Model>& sdfModelFromIterator(sdf_model_iterator entry) {
        return *entry;
    }
    // The proposed name when no held subprogram bears it, otherwise the name
    // with the first free number from 2 on appended.
    util::XmlString generateUniqueSDFName(const util::XmlString& name) const;

    // Keeps the variable under its name and announces GlobalVariableAdded.
    // Throws orvogen::NameIsNotUniqueException, changing nothing, when another
    // variable holds the name.
    void addGlobalVariable(const std::shared_ptr<GlobalVariable>& variable);
    // Makes a read-write variable of the type and adds it; an empty name or a
    // name already held adds nothing.
    void addGlobalVariable(const std::string& name, const std::shared_ptr<Type>& type);
    // False when the project does not hold this variable under its name.
    bool removeGlobalVariable(const std::shared_ptr<GlobalVariable>& variable);
    bool removeGlobalVariable(const std::string& name);
    // The variable of exactly that name, or an empty pointer.
    std::shared_ptr<GlobalVariable> globalVariableByName(const std::string& name) const;
    // Whether a block of a held subprogram bears the variable's name.
    bool isGlobalVariableReferenced(const std::shared_ptr<GlobalVariable>& variable) const;

    std::size_t getGlobalVariableCount() const { return m_globalVariables.size(); }
    global_variable_iterator getGlobalVariablesBegin() const { return m_globalVariables.begin(); }
    global_variable_iterator getGlobalVariablesEnd() const { return m_globalVariables.end(); }
    static std::shared_ptr<GlobalVariable> globalVariableFromIterator(global_variable_iterator entry) {
        return entry->second;
    }
    static const std::string& globalVariableNameFromIterator(global_variable_iterator entry) {
        return entry->first;
    }

    // Hands the project to the generator's visitProject; throws
    // orvogen::gen::NoProjectVisitor for a generator that is no ProjectVisitor.
    void acceptGenerator(orvoutil::gen::Generator& generator) override;

    // Follows the renames of its global variables, refusing a name another of
    // them holds by throwing orvogen::NameIsNotUniqueException (the variable
    // then keeps its name), and passes their value, history and type changes
    // on with the project as sender. The start and end of a run
    // (ExecutionSessionChanged) is announced by every held subprogram.
    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;

private:
    Project();

    void keepGlobalVariable(const std::shared_ptr<GlobalVariable>& variable);
    // The entry of the variable that sent a notification.
    GlobalVariableMap::iterator findGlobalVariable(const ObservableType* sender);
    void followGlobalVariableRename(ObservableType* sender, const std::string& name);

    std::shared_ptr<ProjectSettings> m_settings;
    std::shared_ptr<orvogen::gen::session::RemoteSession> m_remoteSession;
    std::shared_ptr<orvogen::sdf::ActorVariantRegistry> m_actorVariantRegistry;
    std::string m_filename;
    int m_executionMode = 0;
    SDFModelSet m_sdfModels;
    GlobalVariableMap m_globalVariables;
};

} // namespace orvogen::model
