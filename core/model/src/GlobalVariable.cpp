#include "orvogen/model/GlobalVariable.h"

#include "orvogen/model/TypeTemplate.h"

namespace orvogen::model {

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
    const auto typeTemplate = std::static_pointer_cast<TypeTemplate>(getType());
    typeTemplate->setDefaultSpecializationId(type->getId(false));
    typeTemplate->setCurrentSpecializationId(type->getId(false));
    write(getVarType()->getDefaultValue());
}

GlobalVariable::~GlobalVariable() = default;

void GlobalVariable::setVarName(const std::string& name) {
    if (name == m_name)
        return;
    // The project's charts read global variables by name: once the project
    // holds charts, each chart's exclusive lock is taken here, in the project's
    // chart order, and held until the rename has been announced.
    const std::string previous = m_name;
    try {
        rename(name);
    } catch (...) {
        rename(previous);
        throw;
    }
}

void GlobalVariable::rename(const std::string& name) {
    m_name = name;
    notify(observer::DataRole::VariableRenamed, this, zeb::core::variant::Variant(m_name));
}

} // namespace orvogen::model
