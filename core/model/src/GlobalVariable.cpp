/*
 * Keeps a project variable's name and type, with the type chosen as a specialization of the common
 * global variable type. A rename takes the locks of the project's charts, stores the new name and
 * notifies observers, one of which, the project, may refuse by throwing. Whether the type may
 * still be changed depends on the dataflow graphs: a wired reader or writer block of the same name
 * rules it out.
 */
#include "orvogen/model/GlobalVariable.h"

#include "orvogen/model/Project.h"
#include "orvogen/model/TypeTemplate.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/GlobalVariableUnits.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvogen/sfc/Model.h"

#include <algorithm>
#include <vector>

namespace orvogen::model {

// A letter or underscore must come first and digits may follow: "_a1" matches as a whole, "1a"
// does not.
const char* const GlobalVariable::nameValidatorExpression = "([a-z]|[A-Z]|_)+([a-z]|[A-Z]|[0-9]|_)*";

std::shared_ptr<GlobalVariable> GlobalVariable::create(const std::shared_ptr<Type>& type,
                                                       VariableType::AccessMode accessMode,
                                                       const std::string& name, Project* project) {
    return std::shared_ptr<GlobalVariable>(new GlobalVariable(type, accessMode, name, project));
}

GlobalVariable::GlobalVariable(const std::shared_ptr<Type>& type, VariableType::AccessMode accessMode,
                               const std::string& name, Project* project)
    : Variable(globalVariableType(), globalVariableType()->getType(), accessMode), m_name(name),
      m_project(project) {
    // The cast is unchecked, so the type taken from globalVariableType() has to be a TypeTemplate.
    // The type argument must not be null, since its id selects both the default and the current
    // specialization.
    const auto typeTemplate = std::static_pointer_cast<TypeTemplate>(getType());
    typeTemplate->setDefaultSpecializationId(type->getId(false));
    typeTemplate->setCurrentSpecializationId(type->getId(false));
    write(getVarType()->getDefaultValue());
}

GlobalVariable::~GlobalVariable() = default;

namespace {

// The exclusive locks of every chart of a project, taken in the project's
// chart order and given back first taken first.
class ChartLocks {
public:
    explicit ChartLocks(const Project* project) {
        if (!project)
            return;
        for (auto chart = project->getSFCModelsBegin(); chart != project->getSFCModelsEnd(); ++chart) {
            // The lock is in the vector before it is filled. If taking a later one throws,
            // destroying m_locks still gives back what was taken so far.
            m_locks.push_back(std::make_unique<Program::ScopedLock>());
            Project::sfcModelFromIterator(chart)->getExclusiveLock(*m_locks.back());
        }
    }
    ChartLocks(const ChartLocks&) = delete;
    ChartLocks& operator=(const ChartLocks&) = delete;
    ~ChartLocks() {
        // A vector does not promise the order in which it destroys its elements, so the locks are
        // reset one by one from the front.
        for (auto& lock : m_locks)
            lock.reset();
    }

private:
    std::vector<std::unique_ptr<Program::ScopedLock>> m_locks;
};

} // namespace

void GlobalVariable::setVarName(const std::string& name) {
    if (name == m_name)
        return;
    // Charts read global variables by name: none may step or change while
    // the name changes and the change is announced.
    const ChartLocks charts(m_project);
    // A copy is needed because rename overwrites m_name.
    const std::string previous = m_name;
    // An observer refuses a name by throwing, and by then m_name has already changed. Renaming "a"
    // to a taken "b" announces "b", then stores and announces "a" again, and the caller gets the
    // exception.
    try {
        rename(name);
    } catch (...) {
        rename(previous);
        throw;
    }
}

namespace {

// A missing connector counts as unconnected.
bool isConnected(const std::shared_ptr<sdf::Connector>& connector) {
    return connector && connector->getNumConnectedEdges() > 0;
}

// Whether the actor reads or writes its global variable through an edge.
bool carriesVariableOverEdge(const sdf::Actor& actor) {
    const auto type = sdf::ActorTypeRegistry::singleton().getType(actor.getTypeId());
    if (sdf::isGlobalVariableReader(type))
        return isConnected(actor.getOutConnector("value"));
    if (sdf::isGlobalVariableWriter(type))
        return isConnected(actor.getInConnector("new_value"));
    // Blocks of other types never hold the variable's type, even when they share its name.
    return false;
}

} // namespace

bool GlobalVariable::canSelectType() const {
    // A variable no project holds has no blocks.
    if (!m_project)
        return Variable::canSelectType();
    const util::XmlString name(m_name);
    for (auto model = m_project->getSDFModelsBegin(); model != m_project->getSDFModelsEnd(); ++model) {
        const auto& graph = Project::sdfModelFromIterator(model)->getSDFGraph()->getGraph();
        const auto vertices = boost::vertices(graph);
        // Name and wiring must both match: a reader of this variable whose "value" output has no
        // edge does not block the choice.
        const bool blocked = std::any_of(vertices.first, vertices.second, [&graph, &name](auto vertex) {
            const sdf::Actor& actor = *graph[vertex].actor;
            return actor.getName() == name && carriesVariableOverEdge(actor);
        });
        if (blocked)
            return false;
    }
    // No wired block was found, so the base class has the last word.
    return Variable::canSelectType();
}

// Stores the name before notifying, so an observer that reads the variable already sees the new
// one. There is no lock and no test for an equal name here: setVarName does both, and also calls
// this to undo a refused rename.
void GlobalVariable::rename(const std::string& name) {
    m_name = name;
    notify(observer::DataRole::VariableRenamed, this, zeb::core::variant::Variant(m_name));
}

} // namespace orvogen::model
