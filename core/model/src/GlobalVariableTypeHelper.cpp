/*
 * Builds the variable type for global variables, whose type is a template with the registered
 * types as specializations. The constructor walks the registry once, so types have to be
 * registered before it runs. The result sits in a static member until release.
 */
#include "orvogen/model/GlobalVariableTypeHelper.h"

#include "orvogen/model/TypeRegistry.h"
#include "orvogen/model/TypeTemplate.h"

namespace orvogen::model {

std::shared_ptr<VariableType> GlobalVariableTypeHelper::s_globalVariableType;

GlobalVariableTypeHelper::GlobalVariableTypeHelper() {
    const auto typeTemplate =
        std::static_pointer_cast<TypeTemplate>(TypeTemplate::create(util::XmlString("")));
    s_globalVariableType = VariableType::create(typeTemplate, "");
    const TypeRegistry& table = TypeRegistry::singleton();
    for (auto entry = table.getByIdBegin(); entry != table.getByIdEnd(); ++entry) {
        const std::shared_ptr<Type>& type = TypeRegistry::valueFromIterator(entry);
        typeTemplate->addSpecialization(type->getId(false));
        // The int16 entry becomes the preselected type; without one, no selection is made here.
        if (type->getXmlId(false) == "int16") {
            typeTemplate->setDefaultSpecializationId(type->getId(false));
            typeTemplate->setCurrentSpecializationId(type->getId(false));
        }
        s_globalVariableType->setDefaultValue(type, type->defaultValue());
    }
}

// Drops the static reference only; other holders of the shared pointer keep the type alive.
void GlobalVariableTypeHelper::release() {
    s_globalVariableType.reset();
}

} // namespace orvogen::model
