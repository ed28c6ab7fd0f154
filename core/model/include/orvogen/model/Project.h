#pragma once

#include "orvogen/device/model/DeviceHost.h"
#include "orvogen/device/model/ProjectDevices.h"
#include "orvogen/model/GlobalVariable.h"
#include "orvogen/model/ProgramRef.h"
#include "orvogen/model/ProjectSettings.h"
#include "orvogen/observer/DataRole.h"
#include "orvoutil/gen/c/CGeneratable.h"
#include "util/SharedForThisEnabled.h"
#include "util/XTime.h"
#include "zeb/core/Containers.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include <xercesc/dom/DOMElement.hpp>

namespace orvogen::gen::build {
class Platform;
class ToolChain;
} // namespace orvogen::gen::build

namespace orvogen::gen::session {
class RemoteSession;
class SerializationIdSession;
} // namespace orvogen::gen::session

namespace orvogen::device::model {
class DeviceInstance;
class DeviceType;
class VariableDevice;
} // namespace orvogen::device::model

namespace orvogen::sfc {
class Model;
class SFCSimple;
} // namespace orvogen::sfc

namespace orvogen::sdf {
class ActorVariantRegistry;
class Model;
} // namespace orvogen::sdf

namespace orvogen::model {

// The user's document: its dataflow subprograms, its chart (the main program,
// the chart added last), its device instances with the pseudo device of the
// global variables, its settings, its global variables, the actor variants its
// devices offer, the identifiers of the last code generation, its file name
// and execution mode. Every change of its contents is announced to its
// observers. The project takes no lock: it is edited in the GUI thread.
class Project : public util::SharedForThisEnabled<Project>,
                public orvoutil::gen::c::CGeneratable,
                public util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant>,
                public util::observer::Observer<orvogen::observer::DataRole, zeb::core::variant::Variant>,
                public ProgramRef,
                public orvogen::device::model::DeviceHost {
public:
    using ObservableType =
        util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant>;
    // By name, compared byte-wise.
    using GlobalVariableMap = std::map<std::string, std::shared_ptr<GlobalVariable>>;
    using global_variable_iterator = GlobalVariableMap::const_iterator;
    // Ordered by address: the order has no meaning beyond being stable.
    // In the order they were added, so a project is written the same way each time.
    using SDFModelSet = std::vector<std::shared_ptr<orvogen::sdf::Model>>;
    using sdf_model_iterator = SDFModelSet::const_iterator;
    using SFCModelSet = std::vector<std::shared_ptr<orvogen::sfc::Model>>;
    using sfc_model_iterator = SFCModelSet::const_iterator;
    using SFCSimpleSet = std::set<std::shared_ptr<orvogen::sfc::SFCSimple>>;
    using DeviceInstanceList = orvogen::device::model::ProjectDevices::List;
    using device_instance_iterator = DeviceInstanceList::const_iterator;
    // Import: subprogram name to the device instance names its units use;
    // device instance name to device type id; global variable name to its type
    // name and default value; device instance name of the file to one of this project.
    using SubprogramDevices = zeb::core::Map<util::XmlString, zeb::core::List<util::XmlString>>;
    using DeviceTypeIds = zeb::core::Map<util::XmlString, util::XmlString>;
    using UsedVariables =
        zeb::core::Map<util::XmlString, std::pair<util::XmlString, zeb::core::variant::Variant>>;
    using DeviceMapping = zeb::core::Map<util::XmlString, util::XmlString>;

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

    // An empty project in simulation mode, holding its variable device only.
    static std::shared_ptr<Project> create();
    // Reads a project from the md:model element of its file. The session
    // matches the file's identifiers; steps without a time slice of their own
    // get `timeSlice`. Reading is whole or not at all: on any error the
    // exception passes on and no process-wide registry is changed.
    static std::shared_ptr<Project>
    create(const xercesc::DOMElement* model,
           const std::shared_ptr<orvogen::gen::session::SerializationIdSession>& session,
           const util::XTime& timeSlice);
    ~Project() override;

    std::shared_ptr<ProjectSettings> settings() const { return m_settings; }
    std::shared_ptr<orvogen::gen::session::RemoteSession> remoteSession() const { return m_remoteSession; }
    void setRemoteSession(const std::shared_ptr<orvogen::gen::session::RemoteSession>& session) {
        m_remoteSession = session;
    }
    std::shared_ptr<orvogen::sdf::ActorVariantRegistry> actorVariantRegistry() const {
        return m_actorVariantRegistry;
    }
    std::shared_ptr<orvogen::device::model::DeviceInstance> variableDevice() const;
    const std::string& filename() const { return m_filename; }
    void setFilename(const std::string& filename) { m_filename = filename; }

    // 0 simulation, 1 interpretation, 2 code generation.
    int executionMode() const { return m_executionMode; }
    // Stores the mode as given and mirrors it in the settings, where every
    // value other than 1 and 2 reads "simulation". Notifies nothing.
    void setExecutionMode(int mode);

    // The platform and the tool chain of code generation, kept by identifier in
    // the "codegen" settings group. The setters store only a registered
    // identifier, else throw orvogen::PlatformNotFound or
    // orvogen::ToolChainNotFound and change nothing; neither changes the
    // current tool chain. The getters give the registered object, an empty
    // pointer when the settings name none, and throw the same exceptions for
    // an identifier that is not registered.
    void setPlatform(const util::XmlString& id);
    void setPlatform(const std::shared_ptr<orvogen::gen::build::Platform>& platform);
    std::shared_ptr<orvogen::gen::build::Platform> getPlatform() const;
    void setToolChain(const util::XmlString& id);
    void setToolChain(const std::shared_ptr<orvogen::gen::build::ToolChain>& toolChain);
    std::shared_ptr<orvogen::gen::build::ToolChain> getToolChain() const;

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

    // Makes the chart the main program, and announces ProgramAdded, with the
    // chart as sender, when it was not held yet. Charts are never removed.
    void addSFCModel(const std::shared_ptr<orvogen::sfc::Model>& model);
    std::size_t getSFCModelCount() const { return m_sfcModels.size(); }
    sfc_model_iterator getSFCModelsBegin() const { return m_sfcModels.begin(); }
    sfc_model_iterator getSFCModelsEnd() const { return m_sfcModels.end(); }
    static const std::shared_ptr<orvogen::sfc::Model>& sfcModelFromIterator(sfc_model_iterator entry) {
        return *entry;
    }
    // The chart steps that run each program; an empty step changes nothing,
    // and a program whose last step goes loses its entry.
    void addSFCSimple(const std::shared_ptr<Program>& program,
                      const std::shared_ptr<orvogen::sfc::SFCSimple>& step);
    void removeSFCSimple(const std::shared_ptr<Program>& program,
                         const std::shared_ptr<orvogen::sfc::SFCSimple>& step);
    // Empty for a program no step runs.
    const SFCSimpleSet& getSFCSimples(const std::shared_ptr<Program>& program);

    // An instance already held changes nothing. Otherwise the instance is
    // initialised (and connected when its type says so), hears the programs
    // the project announces and is announced (DeviceInstanceAdded).
    void addDeviceInstance(const std::shared_ptr<orvogen::device::model::DeviceInstance>& instance);
    // False, and nothing changed, while a block of a held subprogram uses the
    // instance. Otherwise disconnects it, lets it go and announces
    // DeviceInstanceRemoved.
    bool removeDeviceInstance(const std::shared_ptr<orvogen::device::model::DeviceInstance>& instance);
    // Every device instance gives back what it bound for a program that was
    // announced but does not join the project.
    void unbindDataflowProgram(orvogen::sdf::Model* program);
    bool
    isDeviceInstanceReferenced(const std::shared_ptr<orvogen::device::model::DeviceInstance>& instance) const;
    std::size_t getDeviceInstancesCount() const { return m_devices.deviceInstances().size(); }
    // In the order they were added.
    const DeviceInstanceList& deviceInstances() const { return m_devices.deviceInstances(); }
    device_instance_iterator getDeviceInstancesBeginInOrder() const { return deviceInstances().begin(); }
    device_instance_iterator getDeviceInstancesEndInOrder() const { return deviceInstances().end(); }
    static const std::shared_ptr<orvogen::device::model::DeviceInstance>&
    deviceInstanceFromIterator(device_instance_iterator entry) {
        return *entry;
    }

    // What the device instances need of their project.
    Project* project() const override { return const_cast<Project*>(this); }
    std::vector<orvogen::sdf::Model*> dataflowPrograms() const override;
    orvogen::sdf::Model* dataflowProgram(const ObservableType* sender) const override;
    util::XmlString generateUniqueDeviceInstanceName(const util::XmlString& proposed) const override;

    // Import of subprograms from another project file's md:model element.
    // Lists the file's subprograms with the real devices their units use, and
    // its real device instances with their type ids; null maps change nothing.
    static void getSDFsAndDevs(const xercesc::DOMElement* model, SubprogramDevices* subprogramDevices,
                               DeviceTypeIds* deviceTypes,
                               const std::shared_ptr<orvogen::gen::session::SerializationIdSession>& session);
    // The global variables that the chosen subprograms' variable blocks use.
    static UsedVariables getUsedVars(const xercesc::DOMElement* model,
                                     const zeb::core::List<util::XmlString>& subprograms);
    // Reads the chosen subprograms under unique names, their units' device
    // instances renamed through `devices`, and adds them all, or, when one
    // fails, none; the file's document is not changed.
    void importSDFsIntoProject(const xercesc::DOMElement* model,
                               const zeb::core::List<util::XmlString>& subprograms,
                               const DeviceMapping& devices,
                               const std::shared_ptr<orvogen::gen::session::SerializationIdSession>& session);

    // Keeps the variable under its name and announces GlobalVariableAdded.
    // Throws orvogen::NameIsNotUniqueException, changing nothing, when another
    // variable holds the name.
    void addGlobalVariable(const std::shared_ptr<GlobalVariable>& variable);
    // Makes a read-write variable of the type and adds it; an empty name or a
    // name already held adds nothing.
    void addGlobalVariable(const std::string& name, const std::shared_ptr<Type>& type);
    // False when the project does not hold this variable under its name.
    // Throws ActorVariantIsInUse, changing nothing, while a block uses the
    // variable's reader or writer.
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
    // (ExecutionSessionChanged) is announced by every connected device
    // instance of a real device type and by every held subprogram.
    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;

private:
    Project();

    // Appends the program unless it is held; whether it was appended.
    template <typename Programs>
    static bool addOnce(Programs& programs, const typename Programs::value_type& program) {
        if (std::find(programs.begin(), programs.end(), program) != programs.end())
            return false;
        programs.push_back(program);
        return true;
    }

    // The reading constructor's work, in the file's order.
    void read(const xercesc::DOMElement* model,
              const std::shared_ptr<orvogen::gen::session::SerializationIdSession>& session,
              const util::XTime& timeSlice);
    // Reads one md:instance of that type and adds the instance.
    void loadDeviceInstance(const xercesc::DOMElement* element,
                            const std::shared_ptr<orvogen::device::model::DeviceType>& type);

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
    SFCModelSet m_sfcModels;
    std::map<std::shared_ptr<Program>, SFCSimpleSet> m_sfcSimples;
    orvogen::device::model::ProjectDevices m_devices;
    std::shared_ptr<orvogen::device::model::VariableDevice> m_variableDevice;
    GlobalVariableMap m_globalVariables;
};

} // namespace orvogen::model
