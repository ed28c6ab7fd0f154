/*
 * Holds one block type as a unit description declares it: its inputs, outputs, state variables,
 * code templates and type templates, plus a presentation record. An object starts empty from
 * create() and is filled through the add methods and setCodeTemplate. Type lookups go through two
 * tables, the type's own and then a shared one that it can only read. Inputs and outputs lie in
 * containers inherited from the base class, while state variables and own types are members here.
 */
#pragma once

#include "orvogen/model/TypeRegistry.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/ActorTypeInfo.h"
#include "util/SharedForThisEnabled.h"

#include <memory>
#include <string>

namespace orvogen::sdf {

// The block type read from a unit description.
class BasicActorType : public ActorType, public util::SharedForThisEnabled<BasicActorType> {
public:
    // A new, empty type with a fresh id and an empty info record.
    static std::shared_ptr<BasicActorType> create(const util::XmlString& xmlId);
    ~BasicActorType() override;

    // An id or a name that the type's own table holds already is refused silently.
    void addType(const util::UniqueId<orvogen::model::Type>& id, const util::XmlString& xmlId,
                 const std::shared_ptr<orvogen::model::Type>& type) override;
    // The type's own templates first, then the type table; empty when neither knows it.
    std::shared_ptr<orvogen::model::Type> getType(const util::XmlString& xmlId) const override;
    std::shared_ptr<orvogen::model::Type>
    getType(const util::UniqueId<orvogen::model::Type>& id) const override;

    std::shared_ptr<ConnectorType> addInConnectorType(const std::shared_ptr<orvogen::model::Type>& type,
                                                      const std::string& name) override;
    std::shared_ptr<ConnectorType> addOutConnectorType(const std::shared_ptr<orvogen::model::Type>& type,
                                                       const std::string& name) override;
    // A begin iterator is only valid against the end iterator of the same container, so an input
    // begin must never be paired with an output end, although both have the same type.
    ConnectorTypeIterator getInConnectorTypesBegin() const override { return m_inputs.beginInOrder(); }
    ConnectorTypeIterator getInConnectorTypesEnd() const override { return m_inputs.endInOrder(); }
    std::shared_ptr<ConnectorType> getInConnectorType(const std::string& name) const override;
    unsigned int getNumInConnectors() const override;
    ConnectorTypeIterator getOutConnectorTypesBegin() const override { return m_outputs.beginInOrder(); }
    ConnectorTypeIterator getOutConnectorTypesEnd() const override { return m_outputs.endInOrder(); }
    std::shared_ptr<ConnectorType> getOutConnectorType(const std::string& name) const override;
    unsigned int getNumOutConnectors() const override;
    unsigned int getNumConnectors() const override;
    std::shared_ptr<StateVariableType> addStateVariableType(const std::shared_ptr<orvogen::model::Type>& type,
                                                            const std::string& name) override;
    StateVariableTypeIterator getStateVariableTypesBegin() const override {
        return m_stateVariables.beginInOrder();
    }
    StateVariableTypeIterator getStateVariableTypesEnd() const override {
        return m_stateVariables.endInOrder();
    }
    std::shared_ptr<StateVariableType> getStateVariableType(const std::string& name) const override;
    unsigned int getNumStateVariables() const override;
    // Hands out shared ownership of a changeable record even from a const type, so a setter called
    // on the result changes what every holder of this block type sees.
    std::shared_ptr<ActorTypeInfo> getTypeInfo() const override { return m_typeInfo; }

    // Replaces a template already stored for the section.
    void setCodeTemplate(int section, const std::shared_ptr<orvogen::CodeTemplate>& codeTemplate);

private:
    explicit BasicActorType(const util::XmlString& xmlId);

    // Container and direction are separate arguments that nothing in the signature ties together:
    // m_inputs belongs with Input and m_outputs with Output.
    std::shared_ptr<ConnectorType> addConnectorType(ConnectorTypeContainer& container,
                                                    const std::shared_ptr<orvogen::model::Type>& type,
                                                    ConnectorDirectionType direction,
                                                    const std::string& name);

    std::shared_ptr<ActorTypeInfo> m_typeInfo;
    StateVariableTypeContainer m_stateVariables;
    // Searched before m_globalTypes, so a template named "T" here hides a type "T" in the shared
    // table for this block type alone.
    orvogen::model::TypeRegistry m_ownTypes;
    // Being a reference, it is bound at construction and cannot be rebound, so the table must
    // outlive this object.
    const orvogen::model::TypeRegistry& m_globalTypes;
};

} // namespace orvogen::sdf
