#include "tolvane/project/Variable.h"

#include "orvogen/Exceptions.h"
#include "orvogen/model/Type.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/model/TypeTemplate.h"
#include "orvogen/model/Variable.h"
#include "tolvane/project/Execution.h"
#include "tolvane/project/Project.h"

#include <mutex>

namespace tolvane::project {

Variable::Variable(orvogen::model::Variable* variable) : m_variable(variable) {
    m_variable->getType()->registerObserver(orvogen::observer::TypeChanged, this);
    m_variable->registerObserver(orvogen::observer::ValueChanged, this);
    m_variable->registerObserver(orvogen::observer::VariableHistoryUpdated, this);
    m_variable->registerObserver(orvogen::observer::PropertyChanged, this);
    m_variable->registerObserver(orvogen::observer::ValueNotWritten, this);
}

// A run may notify from its worker while the derived object goes: no call may
// reach it half destroyed.
Variable::~Variable() {
    detachFromObservables();
}

bool Variable::isModelProperty(const std::string& name) const {
    return name == orvogen::model::Variable::debugProperty;
}

zeb::core::variant::Variant Variable::value() const {
    Project* owner = project();
    const std::lock_guard lock(owner->getExecutionMutex());
    switch (owner->getMode()) {
    case Project::EditingMode:
        return m_variable->read();
    case Project::DebuggingMode:
    case Project::SimulationMode:
        // The live value is the run control object's; there is none without one.
        if (Execution* execution = owner->getExecution())
            return execution->read(m_variable, nullptr);
        return {};
    }
    return {};
}

QString Variable::typeName() const {
    return m_variable->getType()->getXmlId(false).toQString();
}

void Variable::setType(const QString& typeName) {
    auto* typeTemplate = orvogen::model::asTypeTemplate(m_variable->getType().get());
    if (!typeTemplate)
        return;
    const util::UniqueId<orvogen::model::Type> previous = typeTemplate->getCurrentSpecializationId();
    const auto type = orvogen::model::TypeRegistry::singleton().getType(util::XmlString(typeName));
    if (!type)
        return;
    try {
        typeTemplate->setCurrentSpecializationId(type->getId(false));
    } catch (const orvogen::InterfaceTypeMismatchException&) {
        typeTemplate->setCurrentSpecializationId(previous);
    }
}

} // namespace tolvane::project
