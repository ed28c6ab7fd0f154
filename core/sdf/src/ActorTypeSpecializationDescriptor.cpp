/*
 * Reads which concrete type is chosen for each type template from XML and later applies these
 * choices to the variables of an actor. The choices are kept as pairs of names and resolved to
 * types only when applied, because that needs the actor. A name that cannot be resolved costs a
 * warning, not the whole operation.
 */
#include "orvogen/sdf/ActorTypeSpecializationDescriptor.h"

#include "TypeChoice.h"
#include "orvogen/model/TypeTemplate.h"
#include "orvogen/model/Variable.h"
#include "orvogen/sdf/Actor.h"
#include "orvoutil/Log.h"

#include <xercesc/dom/DOMNode.hpp>

namespace orvogen::sdf {

std::shared_ptr<ActorTypeSpecializationDescriptor>
ActorTypeSpecializationDescriptor::create(const xercesc::DOMElement* element) {
    const std::shared_ptr<ActorTypeSpecializationDescriptor> descriptor(
        new ActorTypeSpecializationDescriptor());
    for (const xercesc::DOMNode* child = element->getFirstChild(); child; child = child->getNextSibling()) {
        // Whitespace and comments between the tags are siblings too, and the cast below is valid
        // for element nodes only.
        if (child->getNodeType() != xercesc::DOMNode::ELEMENT_NODE)
            continue;
        const auto* choice = static_cast<const xercesc::DOMElement*>(child);
        if (util::XmlString(choice->getTagName()) == "md:spec")
            descriptor->m_container.insert(choice->getAttribute(util::XmlString("md:type")),
                                           choice->getAttribute(util::XmlString("md:curr")));
    }
    return descriptor;
}

// A variable whose type is not a template is left alone. The choice is stored in the template
// object that is the variable's type, not in the variable itself.
void ActorTypeSpecializationDescriptor::apply(const Actor& actor, orvogen::model::Variable& variable) const {
    const auto typeTemplate = orvogen::model::asTypeTemplate(variable.getType());
    if (!typeTemplate)
        return;
    // The loop goes on after a match, so if several entries fit the template, the last one that
    // resolves takes effect.
    for (const auto& [templateName, typeName] : m_container) {
        if (!(typeTemplate->getXmlId(true) == templateName))
            continue;
        const std::shared_ptr<orvogen::model::Type> type = chosenType(actor, typeName);
        // An unknown type name leaves the template's current choice as it was.
        if (type)
            typeTemplate->setCurrentSpecializationId(type->getId(false));
        else
            orvoutil::Log::singleton()
                << orvoutil::Log::Warning << "Unknown type \"" << typeName.toStdString()
                << "\" chosen for type template \"" << templateName.toStdString() << "\" of actor \""
                << actor.getName().toStdString() << "\" is ignored." << '\n';
    }
}

} // namespace orvogen::sdf
