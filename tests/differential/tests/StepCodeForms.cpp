#include "StepCodeForms.h"

#include "DifferentialGraph.h"
#include "orvogen/CodeTemplate.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/BasicActorType.h"
#include "testing/TestOutput.h"
#include "util/XmlString.h"

#include <stdexcept>
#include <string>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNodeList.hpp>

namespace differential {

namespace {

const std::string expansionAllowed = R"(kv:key="inline-allowed" kv:value="true")";
const std::string expansionForbidden = R"(kv:key="inline-allowed" kv:value="false")";

} // namespace

StepCodeForms::StepCodeForms(const std::filesystem::path& unitsDirectory) {
    for (const BlockKind kind :
         {BlockKind::Constant, BlockKind::Addition, BlockKind::Subtraction, BlockKind::Multiplication}) {
        const BlockShape& shape = shapeOf(kind);
        std::string text =
            testing_support::readFile(unitsDirectory / shape.descriptionDirectory / "unit.xml");
        const auto allowed = text.find(expansionAllowed);
        if (allowed == std::string::npos)
            throw std::logic_error(std::string(shape.unitId) +
                                   " has no step code that may be expanded in place");
        text.replace(allowed, expansionAllowed.size(), expansionForbidden);
        m_documents.push_back(project_file::owned(
            m_serializer.loadFromMem(text.data(), text.size(), true, shape.descriptionDirectory)));
        const auto* step = dynamic_cast<const xercesc::DOMElement*>(
            m_documents.back()->getElementsByTagName(util::XmlString("unit:step"))->item(0));
        auto type = std::dynamic_pointer_cast<orvogen::sdf::BasicActorType>(
            orvogen::sdf::ActorTypeRegistry::singleton().getType(util::XmlString(shape.unitId)));
        if (!step || !type)
            throw std::logic_error(std::string("no step code of ") + shape.unitId);
        m_forms.push_back({type, type->getCodeTemplate(orvogen::CodeTemplate::StepRole),
                           orvogen::CodeTemplate::create(step)});
    }
}

// The block types keep their installed code, whose document the unit library holds.
StepCodeForms::~StepCodeForms() {
    use(StepForm::Expanded);
}

void StepCodeForms::use(StepForm form) {
    for (const Forms& forms : m_forms)
        forms.type->setCodeTemplate(orvogen::CodeTemplate::StepRole,
                                    form == StepForm::Called ? forms.called : forms.expanded);
}

} // namespace differential
