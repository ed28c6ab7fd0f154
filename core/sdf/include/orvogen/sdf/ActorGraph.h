#pragma once

#include "orvogen/observer/DataRole.h"
#include "util/XmlString.h"

#include <memory>

namespace orvogen::model {
class Project;
}

namespace orvogen::sdf {

class Actor;

// What an actor needs of the dataflow graph it was made for; the graph
// implements it. Name registration runs under the subprogram's exclusive lock.
class ActorGraph {
public:
    using ObservableType =
        util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant>;

    ActorGraph() = default;
    ActorGraph(const ActorGraph&) = delete;
    ActorGraph& operator=(const ActorGraph&) = delete;
    virtual ~ActorGraph() = default;

    // The project of the graph's subprogram.
    virtual orvogen::model::Project* getProject() const = 0;
    // Where the graph's subprogram announces its changes, among them the start
    // and end of a run (ExecutionSessionChanged).
    virtual ObservableType& getModelObservable() = 0;
    // Enters the actor under the name where names must be unique and announces
    // ActorRenamed; throws orvogen::NameIsNotUniqueException when another
    // actor holds the name.
    virtual void registerActorByName(const util::XmlString& name, const std::shared_ptr<Actor>& actor) = 0;
    // Forgets the name when it is entered for this very actor; another actor's
    // entry under that name stays.
    virtual void deregisterActorByName(const util::XmlString& name, const Actor& actor) = 0;
};

} // namespace orvogen::sdf
