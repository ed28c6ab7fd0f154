#pragma once

#include "util/PlaceIndex.h"
#include "util/UniqueId.h"
#include "util/XmlString.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace orvogen {
class SDFedge;
namespace model {
class GlobalVariablePort;
}
namespace sdf {
class Actor;
class ActorType;
class ActorTypeSpecialization;
class Model;
class Port;
} // namespace sdf
namespace sfc {
class Model;
class SFCItem;
} // namespace sfc
} // namespace orvogen

namespace orvogen::gen::session {

// The textual identifiers of one piece of work (writing or reading a project,
// generating code, making a name unique): for each kind of object a map from
// object to identifier and back, identifiers unique within their kind.
//
// An identifier is derived from a proposal, optionally made a lower-case C
// identifier and preceded by the kind's prefix, then numbered by the kind's
// counter until it is free. Look-ups by identifier convert the text to a
// lower-case C identifier first. Objects are not owned; registration takes
// const pointers because objects register themselves from their const
// getIdentifier.
class SerializationIdSession {
public:
    static std::shared_ptr<SerializationIdSession> create();

    const std::string& addSDFModel(const sdf::Model* model, const std::string& proposal, bool usePrefix,
                                   bool toCIdentifier);
    const std::string& addSDFModel(const sdf::Model* model, const util::XmlString& proposal, bool usePrefix,
                                   bool toCIdentifier);
    const std::string& addSDFModel(const sdf::Model* model);
    const std::string& getSDFModelId(const sdf::Model* model) const;
    sdf::Model* getSDFModel(const std::string& id) const;
    sdf::Model* getSDFModel(const util::XmlString& id) const;

    const std::string& addActor(const sdf::Actor* actor, const std::string& proposal, bool usePrefix,
                                bool toCIdentifier);
    const std::string& addActor(const sdf::Actor* actor, const util::XmlString& proposal, bool usePrefix,
                                bool toCIdentifier);
    const std::string& addActor(const sdf::Actor* actor);
    const std::string& getActorId(const sdf::Actor* actor) const;
    sdf::Actor* getActor(const std::string& id) const;
    sdf::Actor* getActor(const util::XmlString& id) const;

    const std::string& addActorType(const sdf::ActorType* actorType, const std::string& proposal,
                                    bool usePrefix, bool toCIdentifier);
    const std::string& addActorType(const sdf::ActorType* actorType, const util::XmlString& proposal,
                                    bool usePrefix, bool toCIdentifier);
    const std::string& addActorType(const sdf::ActorType* actorType);
    const std::string& getActorTypeId(const sdf::ActorType* actorType) const;
    sdf::ActorType* getActorType(const std::string& id) const;
    sdf::ActorType* getActorType(const util::XmlString& id) const;

    const std::string& addActorTypeSpecialization(const sdf::ActorTypeSpecialization* specialization,
                                                  const std::string& proposal, bool usePrefix,
                                                  bool toCIdentifier);
    const std::string& addActorTypeSpecialization(const sdf::ActorTypeSpecialization* specialization,
                                                  const util::XmlString& proposal, bool usePrefix,
                                                  bool toCIdentifier);
    const std::string& addActorTypeSpecialization(const sdf::ActorTypeSpecialization* specialization);
    const std::string& getActorTypeSpecializationId(const sdf::ActorTypeSpecialization* specialization) const;
    sdf::ActorTypeSpecialization* getActorTypeSpecialization(const std::string& id) const;
    sdf::ActorTypeSpecialization* getActorTypeSpecialization(const util::XmlString& id) const;

    const std::string& addPort(const sdf::Port* port, const std::string& proposal, bool usePrefix,
                               bool toCIdentifier);
    const std::string& addPort(const sdf::Port* port, const util::XmlString& proposal, bool usePrefix,
                               bool toCIdentifier);
    const std::string& addPort(const sdf::Port* port);
    const std::string& getPortId(const sdf::Port* port) const;
    sdf::Port* getPort(const std::string& id) const;
    sdf::Port* getPort(const util::XmlString& id) const;

    const std::string& addGlobalVariable(const model::GlobalVariablePort* port, const std::string& proposal,
                                         bool usePrefix, bool toCIdentifier);
    const std::string& addGlobalVariable(const model::GlobalVariablePort* port,
                                         const util::XmlString& proposal, bool usePrefix, bool toCIdentifier);
    const std::string& addGlobalVariable(const model::GlobalVariablePort* port);
    const std::string& getGlobalVariableId(const model::GlobalVariablePort* port) const;
    model::GlobalVariablePort* getGlobalVariable(const std::string& id) const;
    model::GlobalVariablePort* getGlobalVariable(const util::XmlString& id) const;

    const std::string& addEdge(const util::UniqueId<SDFedge>& edge, const std::string& proposal,
                               bool usePrefix, bool toCIdentifier);
    const std::string& addEdge(const util::UniqueId<SDFedge>& edge, const util::XmlString& proposal,
                               bool usePrefix, bool toCIdentifier);
    const std::string& addEdge(const util::UniqueId<SDFedge>& edge);
    const std::string& getEdgeId(const util::UniqueId<SDFedge>& edge) const;
    // The null edge id when none is registered.
    const util::UniqueId<SDFedge>& getEdge(const std::string& id) const;
    const util::UniqueId<SDFedge>& getEdge(const util::XmlString& id) const;

    const std::string& addSFCModel(const sfc::Model* model, const std::string& proposal, bool usePrefix,
                                   bool toCIdentifier);
    const std::string& addSFCModel(const sfc::Model* model, const util::XmlString& proposal, bool usePrefix,
                                   bool toCIdentifier);
    const std::string& addSFCModel(const sfc::Model* model);
    const std::string& getSFCModelId(const sfc::Model* model) const;
    sfc::Model* getSFCModel(const std::string& id) const;
    sfc::Model* getSFCModel(const util::XmlString& id) const;

    const std::string& addSFCItem(const sfc::SFCItem* item, const std::string& proposal, bool usePrefix,
                                  bool toCIdentifier);
    const std::string& addSFCItem(const sfc::SFCItem* item, const util::XmlString& proposal, bool usePrefix,
                                  bool toCIdentifier);
    const std::string& addSFCItem(const sfc::SFCItem* item);
    const std::string& getSFCItemId(const sfc::SFCItem* item) const;
    sfc::SFCItem* getSFCItem(const std::string& id) const;
    sfc::SFCItem* getSFCItem(const util::XmlString& id) const;

private:
    SerializationIdSession();

    // One kind's identifiers and counter. The counter is shared by every
    // identifier of the kind and never goes back.
    template <class Object> class IdTable {
    public:
        IdTable(const char* prefix, Object missing) : m_prefix(prefix), m_missing(missing) {}

        const std::string& add(const Object& object, const std::string& proposal, bool usePrefix,
                               bool toCIdentifier);
        const std::string& add(const Object& object);
        const std::string& id(const Object& object) const;
        const Object& object(const std::string& id) const;

    private:
        struct Entry {
            std::string id;
            Object object;
        };

        const std::string& enter(const Object& object, const std::string& base, bool proposed);
        // The place of the entry, or util::PlaceIndex::none.
        std::size_t placeOfId(const std::string& id) const;
        std::size_t placeOfObject(const Object& object) const;

        // Entries are only ever added, and a deque keeps each identifier
        // handed out where it is. Both look-ups go through an index of
        // places: a project of 10,000 blocks looks its units up 30,000 times
        // while reading, and a node-based map waited on three scattered
        // nodes each time.
        std::deque<Entry> m_entries;
        util::PlaceIndex m_byId{0};
        util::PlaceIndex m_byObject{0};
        std::uint32_t m_counter = 0;
        const char* m_prefix;
        Object m_missing;
    };

    static std::string convertStdString(const std::string& text, bool toCIdentifier);

    IdTable<sdf::Model*> m_sdfModels;
    IdTable<sdf::Actor*> m_actors;
    IdTable<sdf::ActorType*> m_actorTypes;
    IdTable<sdf::ActorTypeSpecialization*> m_specializations;
    IdTable<sdf::Port*> m_ports;
    IdTable<model::GlobalVariablePort*> m_globalVariables;
    IdTable<util::UniqueId<SDFedge>> m_edges;
    IdTable<sfc::Model*> m_sfcModels;
    IdTable<sfc::SFCItem*> m_sfcItems;

    static const std::string _emptyString;
};

} // namespace orvogen::gen::session
