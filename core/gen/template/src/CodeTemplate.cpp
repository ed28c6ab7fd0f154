#include "orvogen/CodeTemplate.h"

#include "TemplateDocument.h"
#include "orvogen/Exceptions.h"
#include "orvogen/gen/GenericVisitor.h"
#include "orvogen/gen/build/ToolChain.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/model/XmlReading.h"
#include "orvogen/sdf/ActorTypeSpecialization.h"
#include "orvoutil/Log.h"
#include "util/DOMUtil.h"
#include "util/Exception.h"
#include "util/InQuotes.h"

#include <algorithm>
#include <set>

namespace orvogen {

namespace xml = orvogen::model::xml;
using orvogen::gen::build::ToolChain;
using orvogen::gen::session::CodegenSession;
using orvogen::sdf::ActorTypeSpecialization;
using orvoutil::Log;

namespace {

// Names the block type specialization by its identifier without a program.
CodeTemplateSpecializationNotFound
noSpecialization(const std::shared_ptr<ActorTypeSpecialization>& specialization,
                 const std::shared_ptr<CodegenSession>& session) {
    if (!specialization || !session)
        return CodeTemplateSpecializationNotFound();
    return CodeTemplateSpecializationNotFound(
        specialization->getIdentifier(*session->getSerializationIdSession(), nullptr));
}

// Whether one child of a tmpl:typeTemplate admits the type bound to it.
bool admitsBoundType(const xercesc::DOMElement* choice, const orvogen::model::Type& bound) {
    const std::string kind = xml::nameOf(choice);
    if (kind == "tmpl:specialization")
        return xml::attribute(choice, u"tmpl:type") == bound.getXmlId(false);
    if (kind != "tmpl:specializationGroup")
        return false;
    const orvogen::model::TypeRegistry& types = orvogen::model::TypeRegistry::singleton();
    const util::XmlString groupName = xml::attribute(choice, u"tmpl:group");
    const auto group = types.findGroup(groupName);
    if (group == types.getGroupsEnd()) {
        Log::singleton() << Log::Error << Log::logFile(choice) << "Data type group "
                         << util::inQuotes(groupName.toStdString()) << " has not been defined in types.xml!"
                         << '\n';
        return false;
    }
    return std::find(types.getGroupTypesBegin(group), types.getGroupTypesEnd(group), bound.getId(false)) !=
           types.getGroupTypesEnd(group);
}

// A variant matches when each type template of the block that it names is
// bound to a type it admits, and it names all of them or none at all. A name
// met a second time, or one the block does not have, is passed over.
bool matchesSpecialization(const xercesc::DOMElement* variant,
                           const ActorTypeSpecialization& specialization) {
    std::set<util::XmlString> unhandled;
    const orvogen::model::TypeRegistry& templates = specialization.getTypes();
    for (auto entry = templates.getByXmlIdBegin(); entry != templates.getByXmlIdEnd(); ++entry)
        unhandled.insert(entry->first);
    const auto named = xml::childElements(variant, "tmpl:typeTemplate");
    for (const xercesc::DOMElement* typeTemplate : named) {
        const util::XmlString name = xml::attribute(typeTemplate, u"tmpl:name");
        if (unhandled.erase(name) == 0)
            continue;
        const std::shared_ptr<orvogen::model::Type> bound = specialization.getType(name);
        const auto choices = xml::childElements(typeTemplate);
        if (std::none_of(choices.begin(), choices.end(), [&bound](const xercesc::DOMElement* choice) {
                return admitsBoundType(choice, *bound);
            }))
            return false;
    }
    return named.empty() || unhandled.empty();
}

} // namespace

CodeTemplate::CodeTemplate(const std::filesystem::path& file) {
    try {
        m_document.reset(m_serializer.load(file, true));
        m_root = m_document->getDocumentElement();
    } catch (const util::Exception& exception) {
        Log::singleton() << Log::Error << exception.what() << '\n';
    }
}

CodeTemplate::CodeTemplate(const xercesc::DOMElement* root) : m_root(root) {}

CodeTemplate::~CodeTemplate() = default;

std::shared_ptr<CodeTemplate> CodeTemplate::create(const std::filesystem::path& file) {
    return std::shared_ptr<CodeTemplate>(new CodeTemplate(file));
}

std::shared_ptr<CodeTemplate> CodeTemplate::create(const xercesc::DOMElement* root) {
    return std::shared_ptr<CodeTemplate>(new CodeTemplate(root));
}

void CodeTemplate::acceptGenerator(orvoutil::gen::Generator& generator) {
    auto* visitor = dynamic_cast<orvogen::gen::GenericVisitor*>(&generator);
    if (!visitor)
        throw orvogen::gen::NoGenericVisitor();
    visitor->visitCodeTemplate(getPtr());
}

const xercesc::DOMElement*
CodeTemplate::getSpecialization(const std::shared_ptr<ToolChain>& toolChain,
                                const std::shared_ptr<ActorTypeSpecialization>& specialization,
                                const std::shared_ptr<CodegenSession>& session) const {
    if (!m_root)
        throw noSpecialization(specialization, session);
    if (!toolChain)
        throw util::Exception("No tool chain is current, so the code template " +
                              util::inQuotes(getDocumentPath().string()) + " cannot be expanded!");
    const xercesc::DOMElement* chosen = nullptr;
    const xercesc::DOMElement* fallback = nullptr;
    for (const xercesc::DOMElement* candidate : xml::childElements(m_root)) {
        const util::XmlString name = xml::attribute(candidate, u"tmpl:name");
        if (name == "default")
            fallback = candidate;
        if (name == toolChain->getXmlId()) {
            chosen = candidate;
            break;
        }
    }
    if (!chosen)
        chosen = fallback;
    if (!chosen)
        throw noSpecialization(specialization, session);
    for (const xercesc::DOMElement* variant : xml::childElements(chosen))
        if (!specialization || matchesSpecialization(variant, *specialization))
            return variant;
    throw noSpecialization(specialization, session);
}

const util::KeyValue& CodeTemplate::loadAttributes(const std::shared_ptr<ToolChain>& toolChain) {
    m_attributes = util::KeyValue();
    if (m_root) {
        const xercesc::DOMElement* variant = getSpecialization(toolChain, nullptr, nullptr);
        if (const xercesc::DOMElement* attributes =
                util::DOMUtil::getUniqueChildElementByName(variant, "tmpl:attributes", false, false))
            m_attributes = util::KeyValue(attributes);
    }
    return m_attributes;
}

void CodeTemplate::generate(const std::shared_ptr<ToolChain>& toolChain, orvoutil::gen::c::CFile& file,
                            const std::shared_ptr<ActorTypeSpecialization>& specialization,
                            const std::shared_ptr<CodegenSession>& session) const {
    const xercesc::DOMElement* variant = getSpecialization(toolChain, specialization, session);
    if (const xercesc::DOMElement* content =
            util::DOMUtil::getUniqueChildElementByName(variant, "tmpl:content", false, false))
        writeContent(toolChain, content, file, session);
}

std::filesystem::path CodeTemplate::getDocumentPath() const {
    return m_root ? template_document::localPath(m_root->getOwnerDocument()) : std::filesystem::path();
}

} // namespace orvogen
