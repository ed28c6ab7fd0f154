/*
 * Holds a project's dataflow models, global variables and settings, and relays their news to its
 * own observers. Global variables are kept in a map keyed by name, and the project observes the
 * ones it holds. A rename starts in the variable: its notice reaches on_notify, which moves the
 * map entry or refuses by throwing. Other variable notices are passed on in the project's name
 * with the variable as value.
 */
#include "orvogen/model/Project.h"

#include "orvogen/Exceptions.h"
#include "orvogen/device/connection/Connection.h"
#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/device/model/VariableDevice.h"
#include "orvogen/gen/ProjectVisitor.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorVariantRegistry.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"

#include <algorithm>
#include <array>

namespace orvogen::model {

using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

const std::string Project::EXECUTIONMODE = "executionMode";
const std::string Project::EXECUTIONMODE_SIMULATION = "simulation";
const std::string Project::EXECUTIONMODE_INTERPRETATION = "interpretation";
const std::string Project::EXECUTIONMODE_CODEGENERATION = "codeGeneration";

namespace {

// What the project hears of each of its global variables.
constexpr std::array<DataRole, 4> globalVariableRoles{DataRole::VariableRenamed, DataRole::TypeChanged,
                                                      DataRole::ValueChanged,
                                                      DataRole::VariableHistoryUpdated};

} // namespace

std::shared_ptr<Project> Project::create() {
    const std::shared_ptr<Project> project(new Project());
    project->m_settings->getChildren(ProjectSettings::GENERIC)
        .setValue(EXECUTIONMODE, EXECUTIONMODE_SIMULATION);
    // The variable device takes the project's address and is added through it, so both steps wait
    // until the project is built and owned by a shared_ptr.
    project->m_variableDevice = orvogen::device::model::VariableDevice::create(project.get());
    project->addDeviceInstance(project->m_variableDevice);
    return project;
}

std::shared_ptr<Project>
Project::create(const xercesc::DOMElement* model,
                const std::shared_ptr<orvogen::gen::session::SerializationIdSession>& session,
                const util::XTime& timeSlice) {
    // Sets neither an execution mode nor a variable device here; the content is left to read.
    const std::shared_ptr<Project> project(new Project());
    project->read(model, session, timeSlice);
    return project;
}

Project::Project()
    : ProgramRef(nullptr, nullptr), m_settings(ProjectSettings::create()),
      m_actorVariantRegistry(orvogen::sdf::ActorVariantRegistry::create()), m_devices(*this) {}

// Runs before the members are destroyed, so the project stops observing while its variables and
// models still exist.
Project::~Project() {
    detachFromObservables();
}

std::shared_ptr<orvogen::device::model::DeviceInstance> Project::variableDevice() const {
    return m_variableDevice;
}

void Project::setExecutionMode(int mode) {
    // The number is kept as given, while the setting falls back to simulation for anything but 1
    // and 2: mode 7 is stored as 7 and written as "simulation".
    m_executionMode = mode;
    const std::string& text = mode == 1   ? EXECUTIONMODE_INTERPRETATION
                              : mode == 2 ? EXECUTIONMODE_CODEGENERATION
                                          : EXECUTIONMODE_SIMULATION;
    m_settings->getChildren(ProjectSettings::GENERIC).setValue(EXECUTIONMODE, text);
}

void Project::addSDFModel(const std::shared_ptr<orvogen::sdf::Model>& model) {
    // Adding a model that is already held changes nothing and sends no notice.
    if (addOnce(m_sdfModels, model))
        notify(DataRole::ProgramAdded, model.get(), Variant());
}

void Project::removeSDFModel(const std::shared_ptr<orvogen::sdf::Model>& model) {
    const auto held = std::find(m_sdfModels.begin(), m_sdfModels.end(), model);
    if (held == m_sdfModels.end())
        return;
    m_sdfModels.erase(held);
    // The steps recorded for this model go too, or their entry would stay behind under a program
    // the project no longer holds.
    m_sfcSimples.erase(model);
    notify(DataRole::ProgramRemoved, model.get(), Variant());
}

// Gives the first match in list order, or the end iterator, which callers must test for.
Project::sdf_model_iterator Project::findSDFModel(const util::XmlString& name) const {
    return std::find_if(m_sdfModels.begin(), m_sdfModels.end(),
                        [&name](const auto& model) { return model->getName() == name; });
}

util::XmlString Project::generateUniqueSDFName(const util::XmlString& name) const {
    // A fresh session serves as a pool of names. The held models enter theirs first, so the
    // proposed name, entered last, is the one that has to give way. No model exists for it yet,
    // hence the null pointer.
    const auto session = orvogen::gen::session::SerializationIdSession::create();
    for (const auto& model : m_sdfModels)
        session->addSDFModel(model.get(), model->getName(), false, false);
    return util::XmlString(session->addSDFModel(nullptr, name, false, false));
}

void Project::addGlobalVariable(const std::shared_ptr<GlobalVariable>& variable) {
    // Storing over another variable would drop it while it still reports to
    // the project.
    const auto held = m_globalVariables.find(variable->getVarName());
    if (held != m_globalVariables.end() && held->second != variable)
        throw NameIsNotUniqueException(variable->getVarName());
    keepGlobalVariable(variable);
}

// An empty or taken name is passed over in silence, whereas the overload for a ready variable
// throws when another variable has the name.
void Project::addGlobalVariable(const std::string& name, const std::shared_ptr<Type>& type) {
    if (name.empty() || m_globalVariables.contains(name))
        return;
    keepGlobalVariable(GlobalVariable::create(type, VariableType::ReadWrite, name, this));
}

void Project::keepGlobalVariable(const std::shared_ptr<GlobalVariable>& variable) {
    // The variable is stored first and announced last, so an observer that hears of it can already
    // find it by name.
    m_globalVariables[variable->getVarName()] = variable;
    for (const DataRole role : globalVariableRoles)
        variable->registerObserver(role, this);
    notify(DataRole::GlobalVariableAdded, this, Variant(variable));
}

bool Project::removeGlobalVariable(const std::shared_ptr<GlobalVariable>& variable) {
    const auto held = m_globalVariables.find(variable->getVarName());
    // Matching the name is not enough: a different variable that happens to share it must not be
    // removed.
    if (held == m_globalVariables.end() || held->second != variable)
        return false;
    // Its reader and writer go with it; while a block uses one, the refusal
    // comes before anything changes.
    m_variableDevice->checkRemovable(*variable);
    m_globalVariables.erase(held);
    // Goes over the same roles as keepGlobalVariable, so no registration is left behind. From here
    // on, changes to the variable no longer reach the project.
    for (const DataRole role : globalVariableRoles)
        variable->deregisterObserver(role, this);
    notify(DataRole::GlobalVariableRemoved, this, Variant(variable));
    return true;
}

bool Project::removeGlobalVariable(const std::string& name) {
    // The local pointer keeps the variable alive after the map has dropped its own, so it can
    // still be deregistered and announced.
    const std::shared_ptr<GlobalVariable> variable = globalVariableByName(name);
    return variable && removeGlobalVariable(variable);
}

// Returns null for an unknown name.
std::shared_ptr<GlobalVariable> Project::globalVariableByName(const std::string& name) const {
    const auto held = m_globalVariables.find(name);
    return held != m_globalVariables.end() ? held->second : nullptr;
}

// A block of the same name is enough, wired or not, which is stricter than the test in
// GlobalVariable::canSelectType.
bool Project::isGlobalVariableReferenced(const std::shared_ptr<GlobalVariable>& variable) const {
    const util::XmlString name(variable->getVarName());
    return std::any_of(m_sdfModels.begin(), m_sdfModels.end(), [&name](const auto& model) {
        const auto& graph = model->getSDFGraph()->getGraph();
        const auto vertices = boost::vertices(graph);
        return std::any_of(vertices.first, vertices.second,
                           [&graph, &name](auto vertex) { return graph[vertex].actor->getName() == name; });
    });
}

void Project::acceptGenerator(orvoutil::gen::Generator& generator) {
    // The generator must also be a ProjectVisitor, otherwise NoProjectVisitor is thrown.
    auto* visitor = dynamic_cast<orvogen::gen::ProjectVisitor*>(&generator);
    if (!visitor)
        throw orvogen::gen::NoProjectVisitor();
    visitor->visitProject(getPtr());
}

// Searches by address because a renamed variable already has its new name while the map still
// lists it under the old one. The cast brings both pointers to the same base type before they are
// compared.
Project::GlobalVariableMap::iterator Project::findGlobalVariable(const ObservableType* sender) {
    return std::find_if(m_globalVariables.begin(), m_globalVariables.end(), [sender](const auto& entry) {
        return static_cast<const ObservableType*>(entry.second.get()) == sender;
    });
}

void Project::on_notify(const DataRole& role, ObservableType* sender, const Variant& value) {
    switch (role) {
    case DataRole::VariableRenamed:
        // For this role the value is the new name as text, as GlobalVariable::rename sends it.
        followGlobalVariableRename(sender, value.toString());
        return;
    case DataRole::ExecutionSessionChanged:
        // A new session is passed down in the name of the receivers themselves. Devices without a
        // type, without a connection or of type "Generic" are left out; dataflow models all get
        // it.
        for (const auto& instance : deviceInstances()) {
            const auto& type = instance->deviceType();
            if (type && type->getXmlId() != util::XmlString("Generic") && instance->connection())
                instance->notify(role, instance.get(), value);
        }
        for (const auto& model : m_sdfModels)
            model->notify(role, model.get(), value);
        return;
    case DataRole::ValueChanged:
    case DataRole::VariableHistoryUpdated:
    case DataRole::TypeChanged: {
        // The value sent by the variable is replaced by the variable itself, so the project's
        // observers learn which one changed. Notices from senders the project does not hold are
        // dropped.
        const auto held = findGlobalVariable(sender);
        if (held != m_globalVariables.end())
            notify(role, this, Variant(held->second));
        return;
    }
    default:
        return;
    }
}

void Project::followGlobalVariableRename(ObservableType* sender, const std::string& name) {
    const auto held = findGlobalVariable(sender);
    // A variable the project does not hold, or one that took its old name back
    // after a refused rename, changes nothing here.
    if (held == m_globalVariables.end() || held->first == name)
        return;
    // Thrown before the map is touched, so the old entry stays valid. The exception passes back
    // through the notice to setVarName, which restores the old name.
    if (m_globalVariables.contains(name))
        throw NameIsNotUniqueException(name);
    // The copy keeps the variable alive between erase and emplace. When "x" becomes "y", the entry
    // is found under "x", removed, and entered again under "y".
    const std::shared_ptr<GlobalVariable> variable = held->second;
    m_globalVariables.erase(held);
    m_globalVariables.emplace(name, variable);
    notify(DataRole::VariableRenamed, this, Variant(variable));
}

} // namespace orvogen::model
