// Reading the tool chain descriptions of the installation.
#include "DescriptionElements.h"
#include "orvogen/gen/build/ToolChainRegistry.h"
#include "orvogen/model/Type.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/model/XmlReading.h"
#include "orvoutil/gen/c/CInclude.h"
#include "util/Config.h"
#include "util/DescriptionFiles.h"
#include "util/KeyValueFilter.h"

namespace orvogen::gen::build {

namespace xml = orvogen::model::xml;
using orvoutil::gen::c::CInclude;
using xercesc::DOMElement;

namespace {

// The one tool chain the code generator knows how to drive.
const char* const acceptedToolChain = "cortex-m3-arm-gcc-TrenvikVesk";

// A program and its flags: tc:make, tc:compiler, tc:linker, tc:archiver.
struct ToolCommand {
    util::XmlString command;
    util::XmlString flags;
};

// The last argument of part() tells whether the element is required: results asked for with true
// are used without a null check, those asked for with false are tested first.
ToolCommand toolCommand(const DOMElement* toolChain, const char* name) {
    const DOMElement* tool = description::part(toolChain, name, true);
    return {xml::attribute(tool, "tc:command"), xml::attribute(tool, "tc:flags")};
}

// The CMake tool chain file; "toolchain" as its base makes a relative path
// one below the directory of the description.
util::XmlString cmakeToolchainFile(const DOMElement* cmake, const std::filesystem::path& descriptionFile) {
    const DOMElement* file = description::part(cmake, "tc:toolchain", false);
    // Without a tc:toolchain element the path is empty, and the tool chain is still created.
    if (!file)
        return util::XmlString();
    const util::XmlString path = xml::attribute(file, "path:path");
    // With any other base, the path is handed on exactly as written, even when it is relative.
    if (!(xml::attribute(file, "path:base") == "toolchain"))
        return path;
    // For a description /opt/data/toolchains/arm.xml and the path "cmake/arm.cmake" this gives
    // /opt/data/toolchains/cmake/arm.cmake. An absolute path replaces the directory when joined,
    // so it comes out unchanged.
    return util::XmlString((descriptionFile.parent_path() / path.toStdString()).string());
}

// Null for an include type other than "user" and "system".
std::shared_ptr<CInclude> typeInclude(const DOMElement* include) {
    const util::XmlString kind = xml::attribute(include, "tc:type");
    const std::filesystem::path file = xml::attribute(include, "tc:file").toStdString();
    if (kind == "user")
        return CInclude::create(file, CInclude::Quoted);
    if (kind == "system")
        return CInclude::create(file, CInclude::AngleBracket);
    // The null result lets readTypeMaps leave out this one header and keep the type's name and its
    // other headers.
    return nullptr;
}

// A type the type table lacks is passed over. A second map of one type
// replaces its C type name and adds its headers to those of the first.
void readTypeMaps(const DOMElement* ptmaps, ToolChain& toolChain) {
    for (const DOMElement* ptmap : xml::childElements(ptmaps, "tc:ptmap")) {
        const auto type =
            orvogen::model::TypeRegistry::singleton().getType(xml::attribute(ptmap, "tc:typeid"));
        if (!type)
            continue;
        // The name and the headers are stored under the same id, taken from the registered type
        // and not from the text of the description, because ToolChain looks both up by TypeId.
        const ToolChain::TypeId& id = type->getId(true);
        toolChain.setCTypeName(id, xml::attribute(ptmap, "tc:name").toStdString());
        for (const DOMElement* include : xml::childElements(ptmap, "tc:include")) {
            if (const auto header = typeInclude(include))
                toolChain.addTypeInclude(id, header);
        }
    }
}

} // namespace

// Works on the singleton, so no registry object is needed. Each description file is read by
// loadToolChain, which may register none, one or several tool chains from it.
void ToolChainRegistry::loadToolChains(const std::filesystem::path& directory) {
    util::readDescriptionFiles(directory, "tool chain", util::hasXmlExtension,
                               [](const std::filesystem::path& file) { singleton().loadToolChain(file); });
}

void ToolChainRegistry::loadToolChain(const std::filesystem::path& file) {
    // The document owns the elements walked below, so it has to stay alive until the loop has
    // ended. The tool chain must not keep pointers to these elements.
    const description::Document document(m_serializer.load(file, true));
    for (const DOMElement* element : xml::childElements(document->getDocumentElement(), "tc:toolchain"))
        loadToolChain(element, file);
}

// Builds a complete tool chain from one element and registers it as the last step. Nothing is
// registered when an exception leaves this method early, so the registry does not end up with a
// half-filled entry.
void ToolChainRegistry::loadToolChain(const DOMElement* element, const std::filesystem::path& file) {
    const util::XmlString id = xml::attribute(element, "tc:id");
    // The id is tested before any other part is read. A description of another tool chain is
    // therefore passed over without a message, whatever its remaining content.
    if (!(id == acceptedToolChain))
        return;
    const DOMElement* cmake = description::part(element, "tc:cmake", true);
    const ToolCommand make = toolCommand(element, "tc:make");
    const ToolCommand compiler = toolCommand(element, "tc:compiler");
    const ToolCommand linker = toolCommand(element, "tc:linker");
    const ToolCommand archiver = toolCommand(element, "tc:archiver");
    const std::shared_ptr<ToolChain> toolChain = ToolChain::create(
        id, xml::attribute(element, "tc:arch"), xml::attribute(cmake, "tc:makefileGenerator"), make.command,
        make.flags, cmakeToolchainFile(cmake, file), compiler.command, compiler.flags, linker.command,
        linker.flags, archiver.command, archiver.flags);

    // The configuration and the two environments may be absent; the setter is then not called and
    // the tool chain keeps the state it was created with.
    if (const DOMElement* config = description::part(element, "tc:config", false))
        toolChain->setConfig(util::Config(config));
    if (const DOMElement* environment = description::part(element, "tc:environment", false)) {
        if (const DOMElement* configure = description::part(environment, "tc:configureEnvironment", false))
            toolChain->setConfigureEnvironment(util::KeyValueFilter(configure));
        if (const DOMElement* build = description::part(environment, "tc:buildEnvironment", false))
            toolChain->setBuildEnvironment(util::KeyValueFilter(build));
    }
    // The tc:defines element is required but may be empty, as in <tc:defines/>, in which case the
    // loop does not run.
    for (const DOMElement* define :
         xml::childElements(description::part(element, "tc:defines", true), "tc:define"))
        toolChain->setDefine(xml::attribute(define, "tc:name"), xml::attribute(define, "tc:value"));
    readTypeMaps(description::part(element, "tc:ptmaps", true), *toolChain);
    // Only the ids of uploaders and debuggers are passed on. No registry is asked whether they
    // exist, so this step does not depend on uploaders having been loaded before.
    if (const DOMElement* uploaders = description::part(element, "tc:uploaders", false)) {
        for (const DOMElement* uploader : xml::childElements(uploaders, "tc:uploader"))
            toolChain->addUploader(xml::attribute(uploader, "tc:id"));
    }
    if (const DOMElement* debuggers = description::part(element, "tc:debuggers", false)) {
        for (const DOMElement* debugger : xml::childElements(debuggers, "tc:debugger"))
            toolChain->addDebugger(xml::attribute(debugger, "tc:id"));
    }
    // Registration comes last because it notifies observers, who should find the type maps and
    // defines already filled in. The result is not needed: a duplicate has been logged by then,
    // and the new object is released when toolChain goes out of scope.
    registerToolChain(toolChain);
}

} // namespace orvogen::gen::build
