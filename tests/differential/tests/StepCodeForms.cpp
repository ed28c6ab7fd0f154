#include "StepCodeForms.h"

#include "orvogen/CodeTemplate.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/BasicActorType.h"
#include "testing/TestOutput.h"
#include "util/XmlString.h"

#include <stdexcept>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNodeList.hpp>

namespace differential {

namespace {

const std::string expansionAllowed = R"(kv:key="inline-allowed" kv:value="true")";
const std::string expansionForbidden = R"(kv:key="inline-allowed" kv:value="false")";

// Turns every permission in `text` into a refusal; false when there is none.
bool forbidExpansion(std::string& text) {
    bool found = false;
    for (auto allowed = text.find(expansionAllowed); allowed != std::string::npos;
         allowed = text.find(expansionAllowed, allowed)) {
        text.replace(allowed, expansionAllowed.size(), expansionForbidden);
        found = true;
    }
    return found;
}

// The step element of the unit type `unitId` in a description.
const xercesc::DOMElement* stepElement(const xercesc::DOMDocument& document, const std::string& unitId) {
    const auto* types = document.getElementsByTagName(util::XmlString("unit:unittype"));
    for (XMLSize_t index = 0; index < types->getLength(); ++index) {
        const auto* type = dynamic_cast<const xercesc::DOMElement*>(types->item(index));
        if (util::XmlString(type->getAttribute(util::XmlString("unit:id"))).toStdString() != unitId)
            continue;
        return dynamic_cast<const xercesc::DOMElement*>(
            type->getElementsByTagName(util::XmlString("unit:step"))->item(0));
    }
    return nullptr;
}

} // namespace

StepCodeForms::StepCodeForms() = default;

// The block types keep their installed code, whose document the unit library holds.
StepCodeForms::~StepCodeForms() {
    for (const auto& [unitId, forms] : m_forms)
        forms.type->setCodeTemplate(orvogen::CodeTemplate::StepRole, forms.expanded);
}

void StepCodeForms::use(StepForm form, const Graph& graph) {
    for (const Block& block : graph.blocks)
        if (!m_forms.contains(block.unitId))
            m_forms.emplace(block.unitId, formsOf(block.unitId));
    for (const auto& [unitId, forms] : m_forms)
        forms.type->setCodeTemplate(orvogen::CodeTemplate::StepRole,
                                    form == StepForm::Called ? forms.called : forms.expanded);
}

StepCodeForms::Forms StepCodeForms::formsOf(const std::string& unitId) {
    auto type = std::dynamic_pointer_cast<orvogen::sdf::BasicActorType>(
        orvogen::sdf::ActorTypeRegistry::singleton().getType(util::XmlString(unitId)));
    if (!type)
        throw std::logic_error("the unit library has no block type " + unitId);
    const auto installed = type->getCodeTemplate(orvogen::CodeTemplate::StepRole);
    Forms forms{type, installed, installed};
    if (!installed)
        return forms;
    const std::filesystem::path description = installed->getDocumentPath();
    std::string text = testing_support::readFile(description);
    if (!forbidExpansion(text))
        return forms;
    m_documents.push_back(
        project_file::owned(m_serializer.loadFromMem(text.data(), text.size(), true, description)));
    const auto* step = stepElement(*m_documents.back(), unitId);
    if (!step)
        throw std::logic_error("no step code of " + unitId + " in " + description.string());
    forms.called = orvogen::CodeTemplate::create(step);
    return forms;
}

} // namespace differential
