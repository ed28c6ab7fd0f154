/*
 * Collects what an actor type declares: its own types, input and output connectors, state
 * variables, and one code template per section. The add methods for connectors and state variables
 * create a declaration carrying this actor type's id, store it under its name and return it, or
 * answer null when the name is taken. The getters by name answer null for an unknown one. Types
 * are sought among the actor type's own first and then in the global registry.
 */
#include "orvogen/sdf/BasicActorType.h"

namespace orvogen::sdf {

using orvogen::model::Type;

namespace {

template <class Container>
typename Container::mapped_type lookUp(const Container& container, const std::string& name) {
    // find leaves the container unchanged, so asking for an unknown name adds no empty entry as
    // operator[] would.
    const auto found = container.find(name);
    return found != container.end() ? found->second : nullptr;
}

} // namespace

BasicActorType::BasicActorType(const util::XmlString& xmlId)
    : ActorType(xmlId), m_typeInfo(std::make_shared<ActorTypeInfo>()),
      m_globalTypes(orvogen::model::TypeRegistry::singleton()) {}

BasicActorType::~BasicActorType() = default;

std::shared_ptr<BasicActorType> BasicActorType::create(const util::XmlString& xmlId) {
    return std::shared_ptr<BasicActorType>(new BasicActorType(xmlId));
}

void BasicActorType::addType(const util::UniqueId<Type>& id, const util::XmlString& xmlId,
                             const std::shared_ptr<Type>& type) {
    m_ownTypes.addType(id, xmlId, type);
}

std::shared_ptr<Type> BasicActorType::getType(const util::XmlString& xmlId) const {
    // An own type hides a global one with the same id; the registry is asked only when the actor
    // type has none.
    if (std::shared_ptr<Type> own = m_ownTypes.getType(xmlId))
        return own;
    return m_globalTypes.getType(xmlId);
}

std::shared_ptr<Type> BasicActorType::getType(const util::UniqueId<Type>& id) const {
    if (std::shared_ptr<Type> own = m_ownTypes.getType(id))
        return own;
    return m_globalTypes.getType(id);
}

std::shared_ptr<ConnectorType> BasicActorType::addConnectorType(ConnectorTypeContainer& container,
                                                                const std::shared_ptr<Type>& type,
                                                                ConnectorDirectionType direction,
                                                                const std::string& name) {
    // The check comes before anything is created, so a refused name changes nothing. Relying on
    // insert would not do: it sees the names of one direction only, and on a clash it keeps the
    // old entry while the caller would receive a declaration that is not stored.
    if (hasVariableType(name))
        return nullptr;
    const std::shared_ptr<ConnectorType> declaration = ConnectorType::create(getId(), type, direction, name);
    container.insert({name, declaration});
    return declaration;
}

std::shared_ptr<ConnectorType> BasicActorType::addInConnectorType(const std::shared_ptr<Type>& type,
                                                                  const std::string& name) {
    return addConnectorType(m_inputs, type, ConnectorDirectionType::Input, name);
}

std::shared_ptr<ConnectorType> BasicActorType::addOutConnectorType(const std::shared_ptr<Type>& type,
                                                                   const std::string& name) {
    return addConnectorType(m_outputs, type, ConnectorDirectionType::Output, name);
}

std::shared_ptr<ConnectorType> BasicActorType::getInConnectorType(const std::string& name) const {
    return lookUp(m_inputs, name);
}

unsigned int BasicActorType::getNumInConnectors() const {
    return static_cast<unsigned int>(m_inputs.size());
}

std::shared_ptr<ConnectorType> BasicActorType::getOutConnectorType(const std::string& name) const {
    return lookUp(m_outputs, name);
}

unsigned int BasicActorType::getNumOutConnectors() const {
    return static_cast<unsigned int>(m_outputs.size());
}

unsigned int BasicActorType::getNumConnectors() const {
    return getNumInConnectors() + getNumOutConnectors();
}

std::shared_ptr<StateVariableType> BasicActorType::addStateVariableType(const std::shared_ptr<Type>& type,
                                                                        const std::string& name) {
    // The same check as for connectors, so a state variable cannot take a name that
    // hasVariableType already knows.
    if (hasVariableType(name))
        return nullptr;
    const std::shared_ptr<StateVariableType> declaration = StateVariableType::create(getId(), type, name);
    m_stateVariables.insert({name, declaration});
    return declaration;
}

std::shared_ptr<StateVariableType> BasicActorType::getStateVariableType(const std::string& name) const {
    return lookUp(m_stateVariables, name);
}

unsigned int BasicActorType::getNumStateVariables() const {
    return static_cast<unsigned int>(m_stateVariables.size());
}

void BasicActorType::setCodeTemplate(int section,
                                     const std::shared_ptr<orvogen::CodeTemplate>& codeTemplate) {
    // A later template for the same section replaces the earlier one; a plain insert would keep
    // the old one.
    m_codeSections.insert_or_assign(section, codeTemplate);
}

} // namespace orvogen::sdf
