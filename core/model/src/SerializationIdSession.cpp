/*
 * Hands out identifiers for model objects and finds the objects again by them while a project is
 * written or read. Each kind of object has its own table with its own prefix and counter, and the
 * public functions only convert their arguments and forward to it. A table keeps its entries in
 * one sequence and two indexes of places into it, one by identifier and one by object. Registering
 * looks for the object first, so repeated calls give the same identifier; only a new object goes
 * on to have one made and entered. Lookups never register anything.
 */
#include "orvogen/gen/session/SerializationIdSession.h"

#include "orvogen/Exceptions.h"
#include "util/CIdentifier.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace orvogen::gen::session {

namespace {

// A counter at this value counts as used up, so this number itself is never handed out.
constexpr std::uint32_t lastNumber = std::numeric_limits<std::uint32_t>::max();

// A text that its conversion leaves as it is: what the session hands out and
// a file stores, and so nearly every identifier that is looked up.
bool isConverted(const std::string& text) {
    // A C identifier can be neither empty nor start with a digit, so such texts go through the
    // full conversion.
    if (text.empty() || (text.front() >= '0' && text.front() <= '9'))
        return false;
    // Capitals count as not converted, because the conversion ends in lower case: port_12 passes,
    // Port_12 does not.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

// The tables hand back the objects that registered, which are mutable objects
// owned elsewhere; they register from const member functions.
template <class T> T* mutableObject(const T* object) {
    return const_cast<T*>(object);
}

} // namespace

// Returned by reference for objects without an identifier. Being static, it outlives any session.
const std::string SerializationIdSession::_emptyString;

template <class Object>
std::size_t SerializationIdSession::IdTable<Object>::placeOfId(const std::string& id) const {
    // The index stores only places, not the texts. Since different texts can share a hash, each
    // place it offers is confirmed against the entry itself.
    return m_byId.find(std::hash<std::string>{}(id),
                       [this, &id](std::size_t place) { return m_entries[place].id == id; });
}

template <class Object>
std::size_t SerializationIdSession::IdTable<Object>::placeOfObject(const Object& object) const {
    // Pointers are hashed and compared by address, so two equal objects are still two entries. An
    // object freed while registered leaves its address behind, and a new object at that address
    // would be taken for the old one.
    return m_byObject.find(std::hash<Object>{}(object),
                           [this, &object](std::size_t place) { return m_entries[place].object == object; });
}

// Registers an object under a proposed text. Example with the prefix port_ and the proposal speed:
// the first object gets port_speed, a second one with the same proposal port_speed2. For an object
// that is already known the proposal is ignored and its present identifier returned.
template <class Object>
const std::string& SerializationIdSession::IdTable<Object>::add(const Object& object,
                                                                const std::string& proposal, bool usePrefix,
                                                                bool toCIdentifier) {
    const std::size_t known = placeOfObject(object);
    if (known != util::PlaceIndex::none)
        return m_entries[known].id;
    // Converted before the prefix goes on, so that an empty proposal can be recognised. It then
    // counts as none, and a number is appended from the start.
    const std::string converted = convertStdString(proposal, toCIdentifier);
    return enter(object, (usePrefix ? std::string(m_prefix) : std::string()) + converted, !converted.empty());
}

// Without a proposal the identifier is the prefix and the next number, so the first object of a
// fresh table with the prefix port_ gets port_1.
template <class Object>
const std::string& SerializationIdSession::IdTable<Object>::add(const Object& object) {
    const std::size_t known = placeOfObject(object);
    if (known != util::PlaceIndex::none)
        return m_entries[known].id;
    return enter(object, m_prefix, false);
}

// The empty string means that the object is not registered.
template <class Object>
const std::string& SerializationIdSession::IdTable<Object>::id(const Object& object) const {
    const std::size_t found = placeOfObject(object);
    return found != util::PlaceIndex::none ? m_entries[found].id : _emptyString;
}

// For an unknown identifier the table's m_missing is returned: null for the pointer kinds, the
// null id for edges.
template <class Object>
const Object& SerializationIdSession::IdTable<Object>::object(const std::string& id) const {
    const std::size_t found = placeOfId(id);
    return found != util::PlaceIndex::none ? m_entries[found].object : m_missing;
}

// Finds a free identifier and stores the pair. The object must not be in the table yet; both add
// functions check this first, as no check is made here.
template <class Object>
const std::string& SerializationIdSession::IdTable<Object>::enter(const Object& object,
                                                                  const std::string& base, bool proposed) {
    // The counter is shared by all bases of the table and only rises. After speed and speed2, a
    // second level becomes level3, not level2.
    const auto numbered = [this, &base] { return base + std::to_string(++m_counter); };
    std::string candidate;
    if (proposed) {
        candidate = base;
        // The bare proposal counts as number one, so that its first duplicate is numbered 2.
        if (m_counter == 0)
            m_counter = 1;
    } else if (m_counter != lastNumber) {
        // Skipped when the counter is used up, since one more step would wrap it to 0. The
        // candidate then stays empty and the loop throws at once.
        candidate = numbered();
    }
    for (;;) {
        // A kind whose counter is used up takes no further identifiers, so
        // the counter never wraps round to numbers already handed out.
        if (m_counter == lastNumber)
            throw UnableToGenerateUniqueIdException(base);
        // A taken candidate is replaced by the next number until one is free. This ends, because
        // the counter rises each time and the check above stops it at the limit. An identifier
        // such as speed2 that was itself proposed earlier is stepped over in this way.
        if (placeOfId(candidate) == util::PlaceIndex::none)
            break;
        candidate = numbered();
    }
    // Whatever throws comes before the entry joins both indexes; it is in
    // neither of them yet.
    const std::size_t place = m_entries.size();
    // Room in both indexes is made beforehand, so that neither insert below has to grow its index
    // after the entry exists.
    m_byId.reserve(place + 1);
    m_byObject.reserve(place + 1);
    // The place computed above is the position this entry now takes. Callers receive a reference
    // to the text stored in it.
    const Entry& entry = m_entries.emplace_back(Entry{std::move(candidate), object});
    // Answers no for each place that insert may ask about: the object was looked up by the caller
    // and the identifier by the loop, and neither was found.
    const auto absent = [](std::size_t) { return false; };
    // Hashes the stored text, because candidate has been moved from and no longer holds it.
    m_byId.insert(std::hash<std::string>{}(entry.id), place, absent);
    m_byObject.insert(std::hash<Object>{}(object), place, absent);
    return entry.id;
}

std::shared_ptr<SerializationIdSession> SerializationIdSession::create() {
    return std::shared_ptr<SerializationIdSession>(new SerializationIdSession());
}

// Each table gets its prefix and the value that stands for not found. Tables do not check each
// other, so only the differing prefixes keep actor_1 and port_1 apart. Edges are known by an id
// value instead of a pointer and therefore need the null id in place of nullptr.
SerializationIdSession::SerializationIdSession()
    : m_sdfModels("sdfmodel_", nullptr), m_actors("actor_", nullptr), m_actorTypes("actortype_", nullptr),
      m_specializations("ats_", nullptr), m_ports("port_", nullptr), m_globalVariables("global_", nullptr),
      m_edges("edge_", util::UniqueId<SDFedge>::nullId), m_sfcModels("sfcmodel_", nullptr),
      m_sfcItems("sfcitem_", nullptr) {}

// Turns a text into a lower-case C identifier, or returns it as it is when no conversion is
// wanted. Both registering and lookup go through here, so that they agree on the spelling.
std::string SerializationIdSession::convertStdString(const std::string& text, bool toCIdentifier) {
    // The check on the text only saves work: a text that is already converted skips the escaping.
    if (!toCIdentifier || isConverted(text))
        return text;
    std::string identifier = util::escapeCIdentifier(text);
    // Only ASCII letters are left; the C locale's lower case, whatever the user's.
    for (char& c : identifier) {
        // Shifts a capital by the distance between the two alphabets: M is 77, less 65 for A, plus
        // 97 for a, gives 109, which is m. Texts that differ only in case thus end up the same,
        // and the second object gets a number.
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return identifier;
}

// The model is registered by its address and not owned, so it must live as long as it is looked up
// through the session.
const std::string& SerializationIdSession::addSDFModel(const sdf::Model* model, const std::string& proposal,
                                                       bool usePrefix, bool toCIdentifier) {
    return m_sdfModels.add(mutableObject(model), proposal, usePrefix, toCIdentifier);
}

// Differs from the overload above only in turning the text into a std::string first, as the
// XmlString overloads for the other kinds do.
const std::string& SerializationIdSession::addSDFModel(const sdf::Model* model,
                                                       const util::XmlString& proposal, bool usePrefix,
                                                       bool toCIdentifier) {
    return m_sdfModels.add(mutableObject(model), proposal.toStdString(), usePrefix, toCIdentifier);
}

const std::string& SerializationIdSession::addSDFModel(const sdf::Model* model) {
    return m_sdfModels.add(mutableObject(model));
}

const std::string& SerializationIdSession::getSDFModelId(const sdf::Model* model) const {
    return m_sdfModels.id(mutableObject(model));
}

// The identifier is converted before the search, so capitals in it become lower case like those of
// a converted proposal. The result is null if none matches.
sdf::Model* SerializationIdSession::getSDFModel(const std::string& id) const {
    return m_sdfModels.object(convertStdString(id, true));
}

sdf::Model* SerializationIdSession::getSDFModel(const util::XmlString& id) const {
    return getSDFModel(id.toStdString());
}

// Actors are numbered apart from models: an actor without a proposal becomes actor_1 in a fresh
// session, however many models are registered.
const std::string& SerializationIdSession::addActor(const sdf::Actor* actor, const std::string& proposal,
                                                    bool usePrefix, bool toCIdentifier) {
    return m_actors.add(mutableObject(actor), proposal, usePrefix, toCIdentifier);
}

const std::string& SerializationIdSession::addActor(const sdf::Actor* actor, const util::XmlString& proposal,
                                                    bool usePrefix, bool toCIdentifier) {
    return m_actors.add(mutableObject(actor), proposal.toStdString(), usePrefix, toCIdentifier);
}

const std::string& SerializationIdSession::addActor(const sdf::Actor* actor) {
    return m_actors.add(mutableObject(actor));
}

// Does not register the actor. An empty result tells the caller that it has to be added first.
const std::string& SerializationIdSession::getActorId(const sdf::Actor* actor) const {
    return m_actors.id(mutableObject(actor));
}

sdf::Actor* SerializationIdSession::getActor(const std::string& id) const {
    return m_actors.object(convertStdString(id, true));
}

sdf::Actor* SerializationIdSession::getActor(const util::XmlString& id) const {
    return getActor(id.toStdString());
}

// Blocks that share one type object also share its identifier, since the second call finds the
// address already known.
const std::string& SerializationIdSession::addActorType(const sdf::ActorType* actorType,
                                                        const std::string& proposal, bool usePrefix,
                                                        bool toCIdentifier) {
    return m_actorTypes.add(mutableObject(actorType), proposal, usePrefix, toCIdentifier);
}

const std::string& SerializationIdSession::addActorType(const sdf::ActorType* actorType,
                                                        const util::XmlString& proposal, bool usePrefix,
                                                        bool toCIdentifier) {
    return m_actorTypes.add(mutableObject(actorType), proposal.toStdString(), usePrefix, toCIdentifier);
}

const std::string& SerializationIdSession::addActorType(const sdf::ActorType* actorType) {
    return m_actorTypes.add(mutableObject(actorType));
}

const std::string& SerializationIdSession::getActorTypeId(const sdf::ActorType* actorType) const {
    return m_actorTypes.id(mutableObject(actorType));
}

sdf::ActorType* SerializationIdSession::getActorType(const std::string& id) const {
    return m_actorTypes.object(convertStdString(id, true));
}

sdf::ActorType* SerializationIdSession::getActorType(const util::XmlString& id) const {
    return getActorType(id.toStdString());
}

const std::string&
SerializationIdSession::addActorTypeSpecialization(const sdf::ActorTypeSpecialization* specialization,
                                                   const std::string& proposal, bool usePrefix,
                                                   bool toCIdentifier) {
    return m_specializations.add(mutableObject(specialization), proposal, usePrefix, toCIdentifier);
}

const std::string&
SerializationIdSession::addActorTypeSpecialization(const sdf::ActorTypeSpecialization* specialization,
                                                   const util::XmlString& proposal, bool usePrefix,
                                                   bool toCIdentifier) {
    return m_specializations.add(mutableObject(specialization), proposal.toStdString(), usePrefix,
                                 toCIdentifier);
}

const std::string&
SerializationIdSession::addActorTypeSpecialization(const sdf::ActorTypeSpecialization* specialization) {
    return m_specializations.add(mutableObject(specialization));
}

const std::string& SerializationIdSession::getActorTypeSpecializationId(
    const sdf::ActorTypeSpecialization* specialization) const {
    return m_specializations.id(mutableObject(specialization));
}

// Null if no specialization has this identifier, so a reader must test the result before using it.
sdf::ActorTypeSpecialization*
SerializationIdSession::getActorTypeSpecialization(const std::string& id) const {
    return m_specializations.object(convertStdString(id, true));
}

sdf::ActorTypeSpecialization*
SerializationIdSession::getActorTypeSpecialization(const util::XmlString& id) const {
    return getActorTypeSpecialization(id.toStdString());
}

// All ports in the session share one table, so ports of the same name on different blocks get
// different identifiers: port_in, then port_in2 with the prefix in use.
const std::string& SerializationIdSession::addPort(const sdf::Port* port, const std::string& proposal,
                                                   bool usePrefix, bool toCIdentifier) {
    return m_ports.add(mutableObject(port), proposal, usePrefix, toCIdentifier);
}

const std::string& SerializationIdSession::addPort(const sdf::Port* port, const util::XmlString& proposal,
                                                   bool usePrefix, bool toCIdentifier) {
    return m_ports.add(mutableObject(port), proposal.toStdString(), usePrefix, toCIdentifier);
}

const std::string& SerializationIdSession::addPort(const sdf::Port* port) {
    return m_ports.add(mutableObject(port));
}

const std::string& SerializationIdSession::getPortId(const sdf::Port* port) const {
    return m_ports.id(mutableObject(port));
}

sdf::Port* SerializationIdSession::getPort(const std::string& id) const {
    return m_ports.object(convertStdString(id, true));
}

sdf::Port* SerializationIdSession::getPort(const util::XmlString& id) const {
    return getPort(id.toStdString());
}

// Takes the port of a global variable, not the variable itself, so a variable is found through the
// same port object that was registered.
const std::string& SerializationIdSession::addGlobalVariable(const model::GlobalVariablePort* port,
                                                             const std::string& proposal, bool usePrefix,
                                                             bool toCIdentifier) {
    return m_globalVariables.add(mutableObject(port), proposal, usePrefix, toCIdentifier);
}

const std::string& SerializationIdSession::addGlobalVariable(const model::GlobalVariablePort* port,
                                                             const util::XmlString& proposal, bool usePrefix,
                                                             bool toCIdentifier) {
    return m_globalVariables.add(mutableObject(port), proposal.toStdString(), usePrefix, toCIdentifier);
}

const std::string& SerializationIdSession::addGlobalVariable(const model::GlobalVariablePort* port) {
    return m_globalVariables.add(mutableObject(port));
}

const std::string& SerializationIdSession::getGlobalVariableId(const model::GlobalVariablePort* port) const {
    return m_globalVariables.id(mutableObject(port));
}

model::GlobalVariablePort* SerializationIdSession::getGlobalVariable(const std::string& id) const {
    return m_globalVariables.object(convertStdString(id, true));
}

model::GlobalVariablePort* SerializationIdSession::getGlobalVariable(const util::XmlString& id) const {
    return getGlobalVariable(id.toStdString());
}

// An edge is recorded by its unique id, which the table stores by value. No edge object has to
// stay alive for later lookups.
const std::string& SerializationIdSession::addEdge(const util::UniqueId<SDFedge>& edge,
                                                   const std::string& proposal, bool usePrefix,
                                                   bool toCIdentifier) {
    return m_edges.add(edge, proposal, usePrefix, toCIdentifier);
}

const std::string& SerializationIdSession::addEdge(const util::UniqueId<SDFedge>& edge,
                                                   const util::XmlString& proposal, bool usePrefix,
                                                   bool toCIdentifier) {
    return m_edges.add(edge, proposal.toStdString(), usePrefix, toCIdentifier);
}

const std::string& SerializationIdSession::addEdge(const util::UniqueId<SDFedge>& edge) {
    return m_edges.add(edge);
}

// Compares id values, so any copy of the edge's id finds the identifier.
const std::string& SerializationIdSession::getEdgeId(const util::UniqueId<SDFedge>& edge) const {
    return m_edges.id(edge);
}

// An unknown identifier gives the null id, not a null pointer. The reference points into the
// session's table and must not outlive the session.
const util::UniqueId<SDFedge>& SerializationIdSession::getEdge(const std::string& id) const {
    return m_edges.object(convertStdString(id, true));
}

const util::UniqueId<SDFedge>& SerializationIdSession::getEdge(const util::XmlString& id) const {
    return getEdge(id.toStdString());
}

// Charts have a table apart from dataflow models, so a chart and a subprogram may carry the same
// proposal without either getting a number, if both are added without prefix.
const std::string& SerializationIdSession::addSFCModel(const sfc::Model* model, const std::string& proposal,
                                                       bool usePrefix, bool toCIdentifier) {
    return m_sfcModels.add(mutableObject(model), proposal, usePrefix, toCIdentifier);
}

const std::string& SerializationIdSession::addSFCModel(const sfc::Model* model,
                                                       const util::XmlString& proposal, bool usePrefix,
                                                       bool toCIdentifier) {
    return m_sfcModels.add(mutableObject(model), proposal.toStdString(), usePrefix, toCIdentifier);
}

const std::string& SerializationIdSession::addSFCModel(const sfc::Model* model) {
    return m_sfcModels.add(mutableObject(model));
}

const std::string& SerializationIdSession::getSFCModelId(const sfc::Model* model) const {
    return m_sfcModels.id(mutableObject(model));
}

sfc::Model* SerializationIdSession::getSFCModel(const std::string& id) const {
    return m_sfcModels.object(convertStdString(id, true));
}

sfc::Model* SerializationIdSession::getSFCModel(const util::XmlString& id) const {
    return getSFCModel(id.toStdString());
}

// Items of all charts in the session share this table, so an identifier is unique across charts
// and not just within one.
const std::string& SerializationIdSession::addSFCItem(const sfc::SFCItem* item, const std::string& proposal,
                                                      bool usePrefix, bool toCIdentifier) {
    return m_sfcItems.add(mutableObject(item), proposal, usePrefix, toCIdentifier);
}

const std::string& SerializationIdSession::addSFCItem(const sfc::SFCItem* item,
                                                      const util::XmlString& proposal, bool usePrefix,
                                                      bool toCIdentifier) {
    return m_sfcItems.add(mutableObject(item), proposal.toStdString(), usePrefix, toCIdentifier);
}

const std::string& SerializationIdSession::addSFCItem(const sfc::SFCItem* item) {
    return m_sfcItems.add(mutableObject(item));
}

const std::string& SerializationIdSession::getSFCItemId(const sfc::SFCItem* item) const {
    return m_sfcItems.id(mutableObject(item));
}

// Returns the general item type. A caller that expects a particular kind of item has to check for
// it, and for null.
sfc::SFCItem* SerializationIdSession::getSFCItem(const std::string& id) const {
    return m_sfcItems.object(convertStdString(id, true));
}

sfc::SFCItem* SerializationIdSession::getSFCItem(const util::XmlString& id) const {
    return getSFCItem(id.toStdString());
}

} // namespace orvogen::gen::session
