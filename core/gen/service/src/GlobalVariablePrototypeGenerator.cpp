/*
 * Writes one extern declaration per global variable, taken from the list that the definitions in
 * the source file also use. A change to the qualifiers or the type here needs the same change in
 * GlobalVariableImplementationGenerator, or the C compiler sees conflicting declarations.
 */
#include "orvogen/gen/GlobalVariablePrototypeGenerator.h"

#include "GlobalVariableDeclarations.h"

namespace orvogen::gen {

GlobalVariablePrototypeGenerator::GlobalVariablePrototypeGenerator(
    const std::shared_ptr<orvoutil::gen::c::CHeaderFile>& header,
    const std::shared_ptr<session::CodegenSession>& session)
    : CHeaderFileGenerator(header), m_session(session) {}

GlobalVariablePrototypeGenerator::GlobalVariablePrototypeGenerator(
    const std::filesystem::path& baseDir, const std::filesystem::path& subDir,
    const std::filesystem::path& filename, const std::shared_ptr<session::CodegenSession>& session)
    : CHeaderFileGenerator(baseDir, subDir, filename), m_session(session) {}

void GlobalVariablePrototypeGenerator::visitProject(std::shared_ptr<orvogen::model::Project>) {
    // The text is collected first, so an exception from globalVariableDeclarations leaves nothing
    // written to the file by this visit.
    std::string text = std::string(globalVariablesComment) + '\n';
    for (const GlobalVariableDeclaration& declaration : globalVariableDeclarations(*m_session))
        text += "extern volatile " + declaration.cType + ' ' + declaration.cName + ";\n";
    file() << text;
}

void GlobalVariablePrototypeGenerator::visitProjectSettings(
    std::shared_ptr<orvogen::model::ProjectSettings>) {}

} // namespace orvogen::gen
