#pragma once

#include "orvogen/gen/Identifiable.h"
#include "orvogen/model/Interfaceable.h"
#include "orvogen/model/Program.h"
#include "orvogen/observer/DataRole.h"
#include "orvoutil/gen/c/CGeneratable.h"
#include "util/SharedForThisEnabled.h"
#include "util/UniqueId.h"
#include "util/XmlString.h"

#include <map>
#include <memory>
#include <string>
#include <xercesc/dom/DOMElement.hpp>

namespace orvogen::model {
class Project;
class Type;
} // namespace orvogen::model

namespace orvogen::gen::session {
class SerializationIdSession;
}

namespace orvogen::sdf {

class Actor;
class SDFGraph;
class SDFScheduleNode;

// One dataflow subprogram of a project: a named program that owns its graph
// and the schedule computed for it. It reschedules after every structural
// change of the graph (once per update bracket), bundles the graph's changes
// into program-level notifications and keeps its name unique in the project.
//
// A failed scheduling leaves no schedule at all, so that nothing runs a
// schedule that no longer matches the graph; the reason stays queryable until
// a later scheduling succeeds.
class Model : public orvogen::model::Program,
              public util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant>,
              public util::observer::Observer<orvogen::observer::DataRole, zeb::core::variant::Variant>,
              public util::SharedForThisEnabled<Model>,
              public orvoutil::gen::c::CGeneratable,
              public orvogen::model::Interfaceable,
              public orvogen::gen::Identifiable {
public:
    using ObservableType =
        util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant>;
    // Variable name to stored value text.
    using ValueMap = std::map<std::string, util::XmlString>;
    // Variable name to its stored properties (name to value text).
    using PropertyMap = std::map<std::string, std::map<util::XmlString, util::XmlString>>;

    // A new, unscheduled subprogram of the project under a name no other
    // subprogram of the project bears; the caller adds it to the project.
    // Announces SDFModelInitialized on the project.
    static std::shared_ptr<Model> create(orvogen::model::Project* project, const util::XmlString& name);
    // The subprogram stored in a project file's md:sdf element under its
    // stored name, which may be one another subprogram bears, scheduled once;
    // its units, edges and itself are entered in the session. Throws,
    // leaving nothing of the program behind, when an element is missing or a
    // unit, its type choices or an edge cannot be restored.
    static std::shared_ptr<Model>
    create(orvogen::model::Project* project, const xercesc::DOMElement* sdf,
           std::shared_ptr<orvogen::gen::session::SerializationIdSession> session);
    ~Model() override;

    const util::XmlString& getName() const { return m_name; }
    orvogen::model::Project* getProject() const { return m_project; }
    const std::shared_ptr<SDFGraph>& getSDFGraph() const { return m_graph; }
    // Empty before the first scheduling, for an empty graph and after a failed one.
    const std::shared_ptr<SDFScheduleNode>& getSchedule() const { return m_schedule; }
    bool isEmpty() const { return !m_schedule; }
    // Why the last scheduling failed; empty when it succeeded or none was tried.
    const std::string& getUnschedulableReason() const { return m_unschedulableReason; }

    // Under the exclusive lock, gives the program the name, numbered when
    // another subprogram of the project bears it, and announces NameChanged.
    // The current name changes nothing.
    void setName(const util::XmlString& name);

    // For a program that does not join its project after all (reading it, or
    // another program of the same import, failed): its actors leave the graph,
    // giving back their claims and use counts, and the project's devices
    // unbind the program, so that the project is as it was before.
    void abandon();

    // Reschedules, unless an update bracket is open.
    void updateProgram() override;
    // The outermost end of a bracket announces ProgramUpdated for the renames
    // and type changes within it, when it reschedules nothing.
    void endUpdate(bool update) override;
    // "sdfmodel_" and the name as a lower-case C identifier, made unique.
    const std::string& getIdentifier(orvogen::gen::session::SerializationIdSession& session) const override;
    // Hands the program to the generator's visitModel; throws
    // orvogen::sdf::gen::NoSDFVisitor for a generator that is no SDFVisitor.
    void acceptGenerator(orvoutil::gen::Generator& generator) override;
    // Runs one period of the program in a simulation: hands it to the step of
    // the generator, which reads the device inputs first when `readInputs`
    // and writes the device outputs after the schedule when `writeOutputs`.
    // Throws orvogen::sdf::gen::NoSDFVisitor for a generator that is no
    // orvogen::sdf::sim::SimulationStepGenerator.
    void acceptStepGenerator(orvoutil::gen::Generator& generator, bool readInputs, bool writeOutputs);
    // Follows the graph and its actors: structural changes reschedule, renames
    // and type changes announce ProgramUpdated (within an update bracket once,
    // when it ends), a run's start and end is passed on to every actor.
    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;

    // Reads one container of stored variable expressions below `parent` into
    // the value map and, when given, the property map.
    static void parseVarExprs(const xercesc::DOMElement* parent, const std::string& container,
                              ValueMap& values, PropertyMap* properties);
    // Applies a unit's stored type choices (`choices`, null for a unit that
    // names none) and then its stored connector values and properties (`unit`)
    // to the actor. Throws
    // orvogen::ProjectParserException for a chosen type that neither the block
    // type nor the type table knows.
    static void applyActorTypeSpecialization(
        const std::shared_ptr<Actor>& actor, const xercesc::DOMElement* choices,
        const xercesc::DOMElement* unit,
        const std::shared_ptr<orvogen::gen::session::SerializationIdSession>& session);
    // Chooses the type for a type template whose own name is `templateName`;
    // any other type is left alone.
    static void applyTypeSpecialization(const std::shared_ptr<orvogen::model::Type>& type,
                                        const util::XmlString& templateName,
                                        const util::UniqueId<orvogen::model::Type>& typeId);

private:
    Model(orvogen::model::Project* project, const util::XmlString& name);
    // A new, initialised subprogram under exactly this name.
    static std::shared_ptr<Model> make(orvogen::model::Project* project, const util::XmlString& name);

    void init();
    void reschedule();
    // A change the charts' conditions may read: announced at once, or once at
    // the end of the open update bracket. Each announcement makes the
    // transitions below the program's steps read all its blocks anew, and
    // restoring ten thousand blocks announced as many.
    void announceProgramUpdated();

    util::XmlString m_name;
    std::shared_ptr<SDFGraph> m_graph;
    std::shared_ptr<SDFScheduleNode> m_schedule;
    std::string m_unschedulableReason;
    orvogen::model::Project* m_project;
    // A rename or type change happened within the open update bracket.
    bool m_programUpdatedPending = false;
};

} // namespace orvogen::sdf
