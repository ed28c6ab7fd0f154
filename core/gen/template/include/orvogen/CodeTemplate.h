#pragma once

#include "orvoutil/gen/Generatable.h"
#include "util/KeyValue.h"
#include "util/SharedForThisEnabled.h"
#include "util/XmlSerializer.h"

#include <filesystem>
#include <memory>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

namespace orvoutil::gen::c {
class CFile;
}

namespace orvogen {
namespace gen::build {
class ToolChain;
}
namespace gen::session {
class CodegenSession;
}
namespace sdf {
class ActorTypeSpecialization;
}
} // namespace orvogen

namespace orvogen {

// A piece of C code written in XML ("tmpl:" vocabulary): alternatives per tool
// chain and, for the templates of block types, per data type of the block's
// type templates. It chooses the alternative that fits and writes its content
// into a C file: code (pasted from the template or from a source file beside
// it, through the token expansion), include lines, the debugger's state
// markers and the main loop's step call. Read once, then only read, except
// for the attributes that loadAttributes refills.
class CodeTemplate : public orvoutil::gen::Generatable, public util::SharedForThisEnabled<CodeTemplate> {
public:
    // The roles of a block type's templates, numbered as the unit library
    // files them (unit:global, unit:local, unit:start, unit:step, unit:stop).
    enum Role : int { GlobalRole = 0, LocalRole = 1, StartRole = 2, StepRole = 3, StopRole = 4 };

    // Reads a template file (validating). A file that cannot be read is
    // logged as an error and gives a template without root, of which every
    // choice of an alternative fails.
    static std::shared_ptr<CodeTemplate> create(const std::filesystem::path& file);
    // The element is the root; the caller keeps its document alive.
    static std::shared_ptr<CodeTemplate> create(const xercesc::DOMElement* root);
    CodeTemplate(const CodeTemplate&) = delete;
    CodeTemplate& operator=(const CodeTemplate&) = delete;
    ~CodeTemplate() override;

    // Hands the template to the generator's visitCodeTemplate; throws
    // orvogen::gen::NoGenericVisitor for a generator that is no GenericVisitor.
    void acceptGenerator(orvoutil::gen::Generator& generator) override;

    // The alternative to use: the first of the tool chain's element (or of the
    // "default" one) that suits the block's type choices; without
    // `specialization`, the first. Throws
    // orvogen::CodeTemplateSpecializationNotFound when there is none, and
    // util::Exception without a tool chain.
    const xercesc::DOMElement*
    getSpecialization(const std::shared_ptr<orvogen::gen::build::ToolChain>& toolChain,
                      const std::shared_ptr<orvogen::sdf::ActorTypeSpecialization>& specialization,
                      const std::shared_ptr<orvogen::gen::session::CodegenSession>& session) const;

    // The attributes of the tool chain's first alternative (empty when it has
    // none); replaces those of an earlier call.
    const util::KeyValue& loadAttributes(const std::shared_ptr<orvogen::gen::build::ToolChain>& toolChain);

    // Writes the chosen alternative's content (nothing when it has none):
    // text to the body, includes to the include list. Exceptions leave at
    // once; what was written stays.
    void generate(const std::shared_ptr<orvogen::gen::build::ToolChain>& toolChain,
                  orvoutil::gen::c::CFile& file,
                  const std::shared_ptr<orvogen::sdf::ActorTypeSpecialization>& specialization,
                  const std::shared_ptr<orvogen::gen::session::CodegenSession>& session) const;
    void writeContent(const std::shared_ptr<orvogen::gen::build::ToolChain>& toolChain,
                      const xercesc::DOMElement* content, orvoutil::gen::c::CFile& file,
                      const std::shared_ptr<orvogen::gen::session::CodegenSession>& session) const;

    // The local path of the file the template was read from (of the unit
    // description for a block type's template); empty without root or when
    // its document has no location.
    std::filesystem::path getDocumentPath() const;

private:
    explicit CodeTemplate(const std::filesystem::path& file);
    explicit CodeTemplate(const xercesc::DOMElement* root);

    struct DocumentRelease {
        void operator()(xercesc::DOMDocument* document) const { document->release(); }
    };

    // Declared first, so that the XML library still runs while the document goes.
    util::XmlSerializer m_serializer;
    std::unique_ptr<xercesc::DOMDocument, DocumentRelease> m_document;
    const xercesc::DOMElement* m_root = nullptr;
    util::KeyValue m_attributes;
};

} // namespace orvogen
