/*
 * Builds the block instances of a dataflow graph and keeps them in step with their variant and,
 * for global-variable blocks, with the project's variable. Creation first resolves type, variant
 * and device, then copies the type's declarations into connectors and state variables, and links
 * the result to its sources last. From then on changes arrive as notifications, which rename the
 * actor or pass values and types on to its connectors. Types are looked up among the actor's own
 * before the global ones, because each actor keeps private copies of type templates.
 */
#include "orvogen/sdf/Actor.h"

#include "UnitKinds.h"
#include "orvogen/Exceptions.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/model/Project.h"
#include "orvogen/model/TypeTemplate.h"
#include "orvogen/sdf/ActorDevice.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/ActorTypeSpecialization.h"
#include "orvogen/sdf/ActorVariantRegistry.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvogen/sdf/StateVariable.h"
#include "orvogen/sdf/gen/SDFVisitor.h"
#include "orvoutil/Log.h"
#include "util/InQuotes.h"

#include <algorithm>

namespace orvogen::sdf {

using orvogen::model::TypeTemplate;
using orvogen::model::VariableType;
using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

namespace {

// The connectors through which a global-variable block mirrors its variable.
const std::string writerInput = "new_value";
const std::string readerOutput = "value";

} // namespace

// Returns null when the type or variant is unknown, the device does not offer the variant, or its
// resources do not suffice. These checks come before construction, so a refused request leaves no
// half-linked actor behind. The links come after it, because the variant is handed the finished
// actor and on_notify needs the connectors to exist.
std::shared_ptr<Actor> Actor::create(const std::shared_ptr<SDFGraph>& graph,
                                     const util::UniqueId<ActorType>& type, const util::XmlString& name,
                                     ActorDevice* device,
                                     const util::UniqueId<ActorVariantDescriptor>& variant) {
    const std::shared_ptr<ActorType> actorType = ActorTypeRegistry::singleton().getType(type);
    if (!actorType)
        return nullptr;
    const std::shared_ptr<ActorVariantDescriptor> descriptor =
        graph->getModel()->getProject()->actorVariantRegistry()->getType(variant);
    if (!descriptor)
        return nullptr;
    const ActorDevice* offering = device->findActorVariantDeviceInstance(*descriptor);
    if (!offering)
        return nullptr;
    // Tested once the offering device is known, so that the note can name it beside the device
    // that was asked for.
    if (!descriptor->resourcesSuffice()) {
        orvoutil::Log::singleton() << orvoutil::Log::Note << "Unable to create new instance of actor variant "
                                   << util::inQuotes(descriptor->getName())
                                   << ", because it requires more resources than are currently available "
                                      "(device instance "
                                   << util::inQuotes(offering->instanceName())
                                   << ", toplevel device instance " << util::inQuotes(device->instanceName())
                                   << ")!" << '\n';
        return nullptr;
    }
    // The actor and its count in one allocation.
    struct Made : Actor {
        Made(SDFGraph* graph, const std::shared_ptr<ActorType>& type, const util::XmlString& name,
             ActorDevice* device, const util::UniqueId<ActorVariantDescriptor>& variant)
            : Actor(graph, type, name, device, variant) {}
    };
    const std::shared_ptr<Actor> actor =
        std::make_shared<Made>(graph.get(), actorType, name, device, variant);
    // The variant goes first because it may replace the actor's name, and linkGlobalVariable finds
    // its variable by that name.
    actor->linkVariant(*descriptor);
    if (actor->isGlobalVariable())
        actor->linkGlobalVariable();
    return actor;
}

Actor::Actor(SDFGraph* graph, const std::shared_ptr<ActorType>& type, const util::XmlString& name,
             ActorDevice* device, const util::UniqueId<ActorVariantDescriptor>& variant)
    : Program(nullptr, 1), m_graph(graph), m_typeId(type->getId()),
      m_typeSpecialization(ActorTypeSpecialization::create(type, &m_ownTypes)), m_name(name),
      m_variantId(variant), m_globalTypes(&orvogen::model::TypeRegistry::singleton()), m_device(device) {
    // The actor becomes a child observable of its device, and the variables below become children
    // of the actor. Subscriptions made with registerObserver reach children too, which is why
    // other places choose registerObserverWithoutChildren.
    addAsChildObservable(device);
    m_inConnectors.reserve(type->getNumInConnectors());
    m_outConnectors.reserve(type->getNumOutConnectors());
    m_stateVariables.reserve(type->getNumStateVariables());
    for (auto entry = type->getInConnectorTypesBegin(); entry != type->getInConnectorTypesEnd(); ++entry) {
        const std::shared_ptr<ConnectorType>& declaration =
            ActorType::ConnectorTypeContainer::valueFromIterator(entry);
        // The declared type goes through cloneTypeIfNeeded, so choosing a specialization on this
        // actor leaves the type's declaration and other actors alone.
        const auto connector = Connector::create(this, declaration, cloneTypeIfNeeded(declaration->getType()),
                                                 VariableType::ReadWrite);
        m_inConnectors.insert(connector);
        connector->addAsChildObservable(this);
    }
    for (auto entry = type->getOutConnectorTypesBegin(); entry != type->getOutConnectorTypesEnd(); ++entry) {
        const std::shared_ptr<ConnectorType>& declaration =
            ActorType::ConnectorTypeContainer::valueFromIterator(entry);
        const auto connector = Connector::create(this, declaration, cloneTypeIfNeeded(declaration->getType()),
                                                 VariableType::ReadOnly);
        m_outConnectors.insert(connector);
        connector->addAsChildObservable(this);
    }
    for (auto entry = type->getStateVariableTypesBegin(); entry != type->getStateVariableTypesEnd();
         ++entry) {
        const std::shared_ptr<StateVariableType>& declaration =
            ActorType::StateVariableTypeContainer::valueFromIterator(entry);
        // State variables share the template copies made for the connectors, since all three loops
        // use the same cloneTypeIfNeeded.
        const auto stateVariable = StateVariable::create(
            this, declaration, cloneTypeIfNeeded(declaration->getType()), VariableType::ReadWrite);
        m_stateVariables.insert(stateVariable);
        stateVariable->addAsChildObservable(this);
    }
}

Actor::~Actor() {
    // The variables only the actor holds go first, still its children: the
    // subscriptions they received from it go with them, recorded nowhere
    // else. Those held elsewhere outlive it and keep theirs.
    m_outConnectors = {};
    m_inConnectors = {};
    m_stateVariables = {};
    // What is still a child here is a variable that someone else holds. It is released before the
    // actor itself leaves the objects it was attached to.
    removeAllChildObservables();
    detachFromObservables();
}

// Fixes the actor's name if the variant demands it, lets the variant set the actor up, and
// subscribes the variant to the actor's arrival in and departure from the graph.
void Actor::linkVariant(ActorVariantDescriptor& variant) {
    const std::shared_ptr<ActorVariantAttributes>& attributes = variant.getAttributes();
    // Without the attribute renaming counts as allowed, and the name passed to create stays. Only
    // when it is false does the actor take the variant's name and follow its later renames through
    // on_notify.
    if (!attributes->getBooleanValue(ActorVariantAttributes::ALLOWRENAME, true)) {
        // Only the device announces renames; its other actors need not hear of this one.
        m_device->registerObserverWithoutChildren(DataRole::ActorVariantRenamed, this);
        // Written straight to the field, since setName would go through the graph's renameActor
        // and create has not put the actor into the graph yet.
        m_name = attributes->getValue(ActorVariantAttributes::ACTORNAME, "actor");
    }
    // By now the connectors, the state variables and the final name are in place for the variant
    // to work on.
    variant.initializeActor(*this);
    // The graph announces the actor's addition and removal on the actor alone,
    // so its variables need not carry the variant's subscriptions.
    registerObserverWithoutChildren(DataRole::GraphElementAdded, &variant);
    registerObserverWithoutChildren(DataRole::GraphElementRemoved, &variant);
}

// Does nothing when the device belongs to no project or the project has no variable of the actor's
// name; the block then simply stays unlinked.
void Actor::linkGlobalVariable() {
    const orvogen::model::Project* project = m_device->getProject();
    const auto variable = project ? project->globalVariableByName(m_name.toStdString()) : nullptr;
    if (!variable)
        return;
    // Both subscriptions must stand before the type is announced again below, or this actor would
    // miss that announcement.
    variable->registerObserver(DataRole::TypeChanged, this);
    variable->registerObserver(DataRole::ValueChanged, this);
    // Announcing the variable's type once more makes on_notify give the
    // connectors that type, and with it the variable's value.
    if (const auto typeTemplate = asTypeTemplate(variable->getType()))
        typeTemplate->setCurrentSpecializationId(typeTemplate->getCurrentSpecializationId());
}

// Looks the variant up by its id on each call instead of holding it, so the result is null once
// the variant has left the registry. Callers have to test for that.
std::shared_ptr<ActorVariantDescriptor> Actor::findVariant() const {
    return getModel()->getProject()->actorVariantRegistry()->getType(m_variantId);
}

Model* Actor::getModel() const {
    return m_graph->getModel();
}

// An unchanged name returns before the lock is taken, and the graph hears nothing of it. Otherwise
// the exclusive lock is held until the graph has finished renaming.
void Actor::setName(const util::XmlString& name) {
    if (name == m_name)
        return;
    orvogen::model::Program::ScopedLock lock;
    getExclusiveLock(lock);
    // The field is not touched here: the graph carries out the rename, because it knows the other
    // actors.
    m_graph->renameActor(*this, name);
}

// An empty name is passed to the session as "unnamed", so the identifier always has some text to
// start from.
const std::string& Actor::getIdentifier(orvogen::gen::session::SerializationIdSession& session) const {
    return session.addActor(this, m_name.isEmpty() ? util::XmlString("unnamed") : m_name, true, true);
}

std::shared_ptr<Connector> Actor::getInConnector(const std::string& name) const {
    return m_inConnectors.find(name);
}

std::shared_ptr<Connector> Actor::getOutConnector(const std::string& name) const {
    return m_outConnectors.find(name);
}

std::shared_ptr<StateVariable> Actor::getStateVariable(const std::string& name) const {
    return m_stateVariables.find(name);
}

// Compares by variable name, not by identity: a connector "in" of another actor also counts if
// this actor has an input called "in".
bool Actor::hasInConnector(const std::shared_ptr<Connector>& connector) const {
    return m_inConnectors.contains(connector->getVarName());
}

bool Actor::hasOutConnector(const std::shared_ptr<Connector>& connector) const {
    return m_outConnectors.contains(connector->getVarName());
}

void Actor::addType(const util::UniqueId<orvogen::model::Type>& id, const util::XmlString& xmlId,
                    const std::shared_ptr<orvogen::model::Type>& type) {
    m_ownTypes.addType(id, xmlId, type);
}

// The actor's own types win over the global ones, so a private template copy is found in place of
// a global type filed under the same id.
std::shared_ptr<orvogen::model::Type> Actor::getType(const util::XmlString& xmlId) const {
    if (auto type = m_ownTypes.getType(xmlId))
        return type;
    return m_globalTypes->getType(xmlId);
}

std::shared_ptr<orvogen::model::Type> Actor::getType(const util::UniqueId<orvogen::model::Type>& id) const {
    if (auto type = m_ownTypes.getType(id))
        return type;
    return m_globalTypes->getType(id);
}

// Plain types are shared; templates are copied once per actor. If an input and an output are both
// declared with template T, the input's call clones T and files the copy under T's ids, and the
// output's call finds that copy. Both connectors thus hold one object, and a specialization chosen
// through one applies to the other.
std::shared_ptr<orvogen::model::Type>
Actor::cloneTypeIfNeeded(const std::shared_ptr<orvogen::model::Type>& type) {
    if (!isTypeTemplate(type.get()))
        return type;
    if (auto known = getType(type->getXmlId(true)))
        return known;
    const std::shared_ptr<orvogen::model::Type> copy = type->clone();
    m_ownTypes.addType(type->getId(true), type->getXmlId(true), copy);
    return copy;
}

// A template can no longer be changed once a connector using it has an edge. With template T on an
// unconnected input and on an output with one edge, the output alone makes the answer false. State
// variables have no edges and are not asked.
bool Actor::canSelectType(const TypeTemplate* typeTemplate) const {
    const auto usedByConnected = [typeTemplate](const ConnectorContainer& connectors) {
        return std::any_of(connectors.beginInOrder(), connectors.endInOrder(),
                           [typeTemplate](const auto& connector) {
                               const auto* type = asTypeTemplate(connector->getType().get());
                               // The type pointer is null for a plain type, so it has to be tested
                               // before its id is read.
                               return connector->getNumConnectedEdges() > 0 && type &&
                                      type->getId(true) == typeTemplate->getId(true);
                           });
    };
    if (usedByConnected(m_inConnectors) || usedByConnected(m_outConnectors))
        return false;
    // For a global-variable block the connectors are not the whole story: the variable itself may
    // still refuse.
    if (!isGlobalVariable())
        return true;
    // A block whose variable is gone is linked to nothing that could object.
    const auto variable = getModel()->getProject()->globalVariableByName(m_name.toStdString());
    return !variable || variable->canSelectType();
}

bool Actor::isGlobalVariable() const {
    return unit_kinds::isGlobalVariable(unit_kinds::kindOf(*this));
}

bool Actor::isInterface() const {
    return unit_kinds::kindOf(*this) == UnitKind::Interface;
}

// Accepts only generators that are also SDF visitors and throws NoSDFVisitor for others. The
// visitor receives a shared pointer, which keeps the actor alive during the visit.
void Actor::acceptGenerator(orvoutil::gen::Generator& generator) {
    auto* visitor = dynamic_cast<gen::SDFVisitor*>(&generator);
    if (!visitor)
        throw gen::NoSDFVisitor();
    visitor->visitActor(getPtr());
}

// Receives what linkVariant and linkGlobalVariable subscribed to. The value's content depends on
// the role: a variant id for a rename, the new value for a value change, a type id for a type
// change.
void Actor::on_notify(const DataRole& role, ObservableType*, const Variant& value) {
    switch (role) {
    case DataRole::ActorVariantRenamed: {
        // The device announces the renames of its variants in general, so those of other variants
        // are dropped here.
        if (value.get<util::UniqueId<ActorVariantDescriptor>>() != m_variantId)
            return;
        // A variant removed in the meantime leaves the name as it is.
        if (const auto variant = findVariant())
            setName(variant->getAttributes()->getValue(ActorVariantAttributes::ACTORNAME, std::string()));
        return;
    }
    case DataRole::ValueChanged:
        // Either connector may be absent, so each is tested on its own and a block with just one
        // of them is served as well.
        if (const auto input = getInConnector(writerInput))
            input->write(value);
        if (const auto output = getOutConnector(readerOutput))
            output->write(value);
        return;
    case DataRole::TypeChanged: {
        const auto id = value.get<util::UniqueId<orvogen::model::Type>>();
        for (const auto& connector : {getInConnector(writerInput), getOutConnector(readerOutput)}) {
            const auto typeTemplate = connector ? asTypeTemplate(connector->getType()) : nullptr;
            // A connector with a plain type, or whose template does not allow the new type, keeps
            // what it has.
            if (typeTemplate && typeTemplate->hasSpecialization(id))
                typeTemplate->setCurrentSpecializationId(id);
        }
        return;
    }
    default:
        return;
    }
}

} // namespace orvogen::sdf
