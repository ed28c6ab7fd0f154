/*
 * Implements a dataflow program: a named graph of actors that belongs to a project, together with
 * the schedule computed from it. The model observes its graph; added and removed elements and
 * changed delays lead to a new schedule, while renamed actors and changed types are only
 * announced. While an update is pending neither happens at once, so a group of changes ends in one
 * announcement. When scheduling fails, the schedule is null and the reason is kept as text.
 */
#include "orvogen/sdf/Model.h"

#include "orvogen/Exceptions.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvogen/sdf/SDFScheduleNode.h"
#include "orvogen/sdf/SDFValidScheduler.h"
#include "orvogen/sdf/gen/SDFVisitor.h"
#include "orvogen/sdf/sim/SimulationStepGenerator.h"
#include "orvoutil/Log.h"

#include <utility>
#include <vector>

namespace orvogen::sdf {

using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

std::shared_ptr<Model> Model::create(orvogen::model::Project* project, const util::XmlString& name) {
    // Unlike make, which takes the name as it is, this lets the project adapt it until it is
    // unique.
    return make(project, project->generateUniqueSDFName(name));
}

std::shared_ptr<Model> Model::make(orvogen::model::Project* project, const util::XmlString& name) {
    const std::shared_ptr<Model> model(new Model(project, name));
    // Done after construction, so that whoever is notified in init meets a complete model that
    // already has an owner.
    model->init();
    return model;
}

Model::Model(orvogen::model::Project* project, const util::XmlString& name)
    : Program(nullptr, 1), m_name(name), m_graph(SDFGraph::create(this)), m_project(project) {}

Model::~Model() {
    // Blocks that go with the graph end our subscriptions as each goes, while
    // its memory is at hand; ending them all first would read every block of
    // a large program twice. Nothing is announced while they go.
    m_schedule.reset();
    m_graph.reset();
    detachFromObservables();
}

void Model::init() {
    for (const DataRole role : {DataRole::GraphElementAdded, DataRole::GraphElementRemoved,
                                DataRole::ActorRenamed, DataRole::EdgeDelayChanged})
        m_graph->registerObserver(role, this);
    // Device instances answer by offering their actor variants to the program.
    m_project->notify(DataRole::SDFModelInitialized, this, Variant());
}

void Model::setName(const util::XmlString& name) {
    // Asking the project for a unique name would number the program's own name.
    if (name == m_name)
        return;
    ScopedLock lock;
    getExclusiveLock(lock);
    m_name = m_project->generateUniqueSDFName(name);
    notify(DataRole::NameChanged, this, Variant(m_name.toStdString()));
}

void Model::abandon() {
    // The actors are collected first because removing one changes the vertices that the loop above
    // walks over.
    std::vector<std::shared_ptr<Actor>> actors;
    for (const SDFVertex vertex : boost::make_iterator_range(boost::vertices(m_graph->getGraph())))
        actors.push_back(m_graph->getActor(vertex));
    // Nothing is left to schedule.
    beginUpdate();
    for (const auto& actor : actors)
        m_graph->removeActor(actor);
    endUpdate(false);
    m_project->unbindDataflowProgram(this);
}

void Model::updateProgram() {
    // Each removal in abandon, for example, arrives here through on_notify and is skipped while
    // the update is open.
    if (!updatePending())
        reschedule();
}

void Model::announceProgramUpdated() {
    if (updatePending()) {
        // Several renames or type changes within one update set the same flag and so lead to one
        // announcement.
        m_programUpdatedPending = true;
        return;
    }
    notify(DataRole::ProgramUpdated, this, Variant());
}

void Model::endUpdate(bool update) {
    Program::endUpdate(update);
    // The order of the two tests matters: while an outer update is still open the flag is not
    // cleared, so it lasts until the outermost endUpdate.
    if (updatePending() || !std::exchange(m_programUpdatedPending, false))
        return;
    // A rescheduling has announced it.
    if (!update)
        notify(DataRole::ProgramUpdated, this, Variant());
}

void Model::reschedule() {
    orvoutil::Log& log = orvoutil::Log::singleton();
    log << orvoutil::Log::Note << "Re-scheduling \"" << m_name.toStdString() << "\"" << '\n';
    try {
        // The reason is cleared only after success, so an empty schedule comes with the reason of
        // the latest failure.
        m_schedule = SDFValidScheduler().schedule(m_graph);
        m_unschedulableReason.clear();
    } catch (const util::Exception& failure) {
        // The previous schedule may name removed actors and miss new ones.
        m_schedule.reset();
        m_unschedulableReason = failure.what();
        log << orvoutil::Log::Error << "Re-scheduling \"" << m_name.toStdString()
            << "\" failed: " << m_unschedulableReason << '\n';
    } catch (const std::exception& failure) {
        // Other exceptions leave the same state behind but pass on to the caller, so neither
        // notification below is sent. After a util::Exception both are sent, the second with a
        // null schedule.
        m_schedule.reset();
        m_unschedulableReason = failure.what();
        throw;
    }
    notify(DataRole::ProgramUpdated, this, Variant());
    notify(DataRole::ScheduleChanged, this, Variant(m_schedule));
}

const std::string& Model::getIdentifier(orvogen::gen::session::SerializationIdSession& session) const {
    return session.addSDFModel(this, m_name, true, true);
}

void Model::acceptGenerator(orvoutil::gen::Generator& generator) {
    // A generator for another kind of program fails this cast and is refused with an exception
    // instead of being skipped silently.
    auto* visitor = dynamic_cast<gen::SDFVisitor*>(&generator);
    if (!visitor)
        throw gen::NoSDFVisitor();
    visitor->visitModel(getPtr());
}

void Model::acceptStepGenerator(orvoutil::gen::Generator& generator, bool readInputs, bool writeOutputs) {
    auto* step = dynamic_cast<sim::SimulationStepGenerator*>(&generator);
    if (!step)
        throw gen::NoSDFVisitor();
    step->step(getPtr(), readInputs, writeOutputs);
}

void Model::on_notify(const DataRole& role, ObservableType* sender, const Variant& value) {
    switch (role) {
    case DataRole::GraphElementAdded:
        // Only a value that holds an actor leads to a subscription; the program is updated in
        // either case.
        if (const auto actor = value.get<std::shared_ptr<Actor>>())
            actor->registerObserver(DataRole::TypeChanged, this);
        updateProgram();
        return;
    case DataRole::GraphElementRemoved:
        updateProgram();
        return;
    case DataRole::ActorRenamed:
        notify(DataRole::ActorRenamed, this, value);
        announceProgramUpdated();
        return;
    case DataRole::EdgeDelayChanged:
        // The schedule is renewed before the change is passed on, so outside a pending update
        // observers find the schedule that fits the new delay. The original sender is kept.
        updateProgram();
        notify(DataRole::EdgeDelayChanged, sender, value);
        return;
    case DataRole::TypeChanged:
        announceProgramUpdated();
        return;
    case DataRole::ExecutionSessionChanged:
        for (const SDFVertex vertex : boost::make_iterator_range(boost::vertices(m_graph->getGraph()))) {
            Actor* actor = m_graph->getActor(vertex).get();
            // Each actor is named as the sender, so its own observers see the change as coming
            // from it.
            actor->notify(DataRole::ExecutionSessionChanged, actor, value);
        }
        return;
    default:
        return;
    }
}

} // namespace orvogen::sdf
