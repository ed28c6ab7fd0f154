#include "CodeReference.h"
#include "orvogen/CodeTemplate.h"
#include "orvogen/Exceptions.h"
#include "orvogen/gen/StandardGenerator.h"
#include "orvogen/gen/TokenExpansion.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/gen/session/StateSession.h"
#include "orvogen/gen/session/SubprogramSession.h"
#include "orvogen/model/Project.h"
#include "orvogen/model/XmlReading.h"
#include "orvoutil/gen/c/CFile.h"
#include "orvoutil/gen/c/CInclude.h"
#include "util/IndentStream.h"

#include <filesystem>
#include <string>
#include <xercesc/dom/DOMNode.hpp>

namespace orvogen {

using orvogen::gen::session::CodegenSession;
using orvoutil::gen::c::CFile;
using orvoutil::gen::c::CInclude;

namespace {

namespace xml = orvogen::model::xml;

void addQuotedInclude(CFile& file, const std::filesystem::path& path) {
    file.addInclude(CInclude::create(path, CInclude::Quoted));
}

// Every CDATA section on its own, back to back; other text is ignored.
void writeCode(const xercesc::DOMElement& code, CFile& file, const std::shared_ptr<CodegenSession>& session) {
    for (const xercesc::DOMNode* node = code.getFirstChild(); node; node = node->getNextSibling())
        if (node->getNodeType() == xercesc::DOMNode::CDATA_SECTION_NODE)
            file << orvogen::gen::expandTokens(util::toStdString(node->getNodeValue()), session);
}

void addTemplateInclude(const xercesc::DOMElement& include, CFile& file) {
    const std::filesystem::path path = xml::attribute(&include, u"tmpl:file").toStdString();
    const util::XmlString kind = xml::attribute(&include, u"tmpl:type");
    if (kind == "user")
        file.addInclude(CInclude::create(path, CInclude::Quoted));
    else if (kind == "system")
        file.addInclude(CInclude::create(path, CInclude::AngleBracket));
}

// The debugger's marker of entering or leaving the project's main program,
// written at the debug service level only.
void writeStateMarker(const std::string& call, const std::string& numberOpen, const std::string& numberClose,
                      CFile& file, const std::shared_ptr<CodegenSession>& session) {
    if (!session->isServiceLevelDebug())
        return;
    addQuotedInclude(file, "vn/remote/debug.h");
    const unsigned state =
        session->getStateSession()->getSubprogramSession(nullptr)->getStateId(session->getProject());
    file << util::indent << call << "(" << numberOpen << state << numberClose << ");" << '\n'
         << util::rev_indent;
}

// One step of the main program inside the board's main loop, which ends with it.
void writeProgramStep(CFile& file, const std::shared_ptr<CodegenSession>& session) {
    const std::string& prefix = session->getPrefix();
    addQuotedInclude(file, orvogen::gen::StandardGenerator::sfcCodeFolderName / (prefix + "sfc.h"));
    addQuotedInclude(file, "vn/codegen.h");
    addQuotedInclude(file, "vn/stdtypes.h");
    file << util::indent << "static vn_sfc_itemCallback_t next = 0;" << '\n'
         << "next = " << prefix << "sfc_step(next);" << '\n'
         << "if (!next) {" << '\n'
         << util::indent << "/* Break the main loop */" << '\n'
         << "break;" << '\n'
         << util::rev_indent << "}" << '\n'
         << util::rev_indent;
}

} // namespace

void CodeTemplate::writeContent(const std::shared_ptr<orvogen::gen::build::ToolChain>& /*toolChain*/,
                                const xercesc::DOMElement* content, CFile& file,
                                const std::shared_ptr<CodegenSession>& session) const {
    for (const xercesc::DOMElement* element : xml::childElements(content)) {
        const std::string name = xml::nameOf(element);
        if (name == "tmpl:code")
            writeCode(*element, file, session);
        else if (name == "tmpl:codeRef")
            file << orvogen::gen::expandTokens(code_reference::read(*element), session);
        else if (name == "tmpl:include")
            addTemplateInclude(*element, file);
        else if (name == "tmpl:enterRef")
            writeStateMarker("vn_debug_enterState", "", "", file, session);
        else if (name == "tmpl:leaveRef")
            writeStateMarker("vn_debug_leaveState", "/*", "*/", file, session);
        else if (name == "tmpl:programRef")
            writeProgramStep(file, session);
        else
            throw UndefinedCodeTemplateToken(util::XmlString(element->getNodeName()));
    }
}

} // namespace orvogen
