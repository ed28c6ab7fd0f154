#pragma once

#include "orvogen/gen/Identifiable.h"
#include "orvogen/model/Type.h"
#include "orvogen/model/TypeLookup.h"
#include "orvogen/sdf/ConnectorType.h"
#include "orvogen/sdf/StateVariableType.h"
#include "util/Registrable.h"
#include "util/UniqueId.h"
#include "util/unordered_map.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace orvogen {
class CodeTemplate;
}

namespace orvogen::sdf {

class ActorTypeInfo;

// The block types that the graph and the actors treat apart: the readers and
// writers of global variables, which bear the name of their variable, and the
// interface units.
enum class UnitKind : std::uint8_t { Other, GlobalVariableReader, GlobalVariableWriter, Interface };

// Declarations of one kind by name (exact, case-sensitive); iterated in the
// order they were declared, which is the order of the description file.
template <class Declaration>
class DeclarationContainer
    : public util::unordered_map<std::string, std::shared_ptr<Declaration>, std::less<std::string>> {
public:
    using Base = util::unordered_map<std::string, std::shared_ptr<Declaration>, std::less<std::string>>;
    using order_iterator = typename Base::order_iterator;

    static const std::shared_ptr<Declaration>& valueFromIterator(order_iterator position) {
        return (*position)->second;
    }
};

// A block type ("unit"): the declaration from which every block of a dataflow
// subprogram is made. Inputs, outputs and state variables share one name space.
// Its own type templates hide table types of the same name for this type only.
// Everything is set while the unit library reads the type and only read later.
class ActorType : public util::Registrable<util::UniqueId<ActorType>>,
                  public orvogen::model::TypeLookup<util::UniqueId<orvogen::model::Type>,
                                                    std::shared_ptr<orvogen::model::Type>>,
                  public orvogen::gen::Identifiable {
public:
    using ConnectorTypeContainer = DeclarationContainer<ConnectorType>;
    using StateVariableTypeContainer = DeclarationContainer<StateVariableType>;
    using ConnectorTypeIterator = ConnectorTypeContainer::order_iterator;
    using StateVariableTypeIterator = StateVariableTypeContainer::order_iterator;
    // Section 0 global, 1 local, 2 start, 3 step, 4 stop.
    using CodeTemplateMap = std::map<int, std::shared_ptr<orvogen::CodeTemplate>>;

    ActorType(const ActorType&) = delete;
    ActorType& operator=(const ActorType&) = delete;
    ~ActorType() override;

    // An empty pointer when the name is taken by any declaration of the type.
    virtual std::shared_ptr<ConnectorType>
    addInConnectorType(const std::shared_ptr<orvogen::model::Type>& type, const std::string& name) = 0;
    virtual std::shared_ptr<ConnectorType>
    addOutConnectorType(const std::shared_ptr<orvogen::model::Type>& type, const std::string& name) = 0;
    virtual ConnectorTypeIterator getInConnectorTypesBegin() const = 0;
    virtual ConnectorTypeIterator getInConnectorTypesEnd() const = 0;
    // Empty when there is no input of that name.
    virtual std::shared_ptr<ConnectorType> getInConnectorType(const std::string& name) const = 0;
    virtual unsigned int getNumInConnectors() const = 0;
    virtual ConnectorTypeIterator getOutConnectorTypesBegin() const = 0;
    virtual ConnectorTypeIterator getOutConnectorTypesEnd() const = 0;
    virtual std::shared_ptr<ConnectorType> getOutConnectorType(const std::string& name) const = 0;
    virtual unsigned int getNumOutConnectors() const = 0;
    // Inputs and outputs; state variables do not count.
    virtual unsigned int getNumConnectors() const = 0;
    virtual std::shared_ptr<StateVariableType>
    addStateVariableType(const std::shared_ptr<orvogen::model::Type>& type, const std::string& name) = 0;
    virtual StateVariableTypeIterator getStateVariableTypesBegin() const = 0;
    virtual StateVariableTypeIterator getStateVariableTypesEnd() const = 0;
    virtual std::shared_ptr<StateVariableType> getStateVariableType(const std::string& name) const = 0;
    virtual unsigned int getNumStateVariables() const = 0;
    virtual std::shared_ptr<ActorTypeInfo> getTypeInfo() const = 0;

    // Its id among the session's block types: the unit identifier as a
    // lower-case C identifier, made unique.
    const std::string& getIdentifier(orvogen::gen::session::SerializationIdSession& session) const override;

    // Whether an input, an output or a state variable has the name.
    bool hasVariableType(const std::string& name) const;

    // Decided by the unit identifier once, when the type is made: every block
    // made asks it, and a block type is never renamed.
    UnitKind getUnitKind() const { return m_unitKind; }

    // Empty when the description gives no code for the section.
    std::shared_ptr<orvogen::CodeTemplate> getCodeTemplate(int section) const;
    // In ascending section order.
    CodeTemplateMap::const_iterator getCodeTemplatesBegin() const { return m_codeSections.begin(); }
    CodeTemplateMap::const_iterator getCodeTemplatesEnd() const { return m_codeSections.end(); }

protected:
    explicit ActorType(const util::XmlString& xmlId);

    CodeTemplateMap m_codeSections;
    ConnectorTypeContainer m_inputs;
    ConnectorTypeContainer m_outputs;

private:
    UnitKind m_unitKind;
};

} // namespace orvogen::sdf
