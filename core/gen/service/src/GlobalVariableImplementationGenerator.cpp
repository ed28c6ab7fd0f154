/*
 * Writes the definitions of the global variables, each with its current value as initializer, one
 * line per variable below the opening comment. The names and types come from the same declaration
 * list as the extern lines of the header, so the two agree. visitProject works from the session
 * alone and makes no use of the project passed in.
 */
#include "orvogen/gen/GlobalVariableImplementationGenerator.h"

#include "GlobalVariableDeclarations.h"
#include "orvogen/gen/CLiteral.h"
#include "orvogen/model/Variable.h"
#include "util/Exception.h"
#include "util/InQuotes.h"

namespace orvogen::gen {

namespace {

// The variable's current value as a C constant of its data type.
std::string initialValueOf(const GlobalVariableDeclaration& declaration) {
    const orvogen::model::Variable& variable = *declaration.variable;
    try {
        return cLiteral(variable.read(), variable.getType()->getXmlId(false).toStdString());
    } catch (const util::Exception& refused) {
        // cLiteral is given only the value and the type, so the variable's name is put in front of
        // the reason here. An exception that is not a util::Exception passes through unchanged.
        throw util::Exception("Global variable " + util::inQuotes(declaration.name) + ": " + refused.what());
    }
}

} // namespace

GlobalVariableImplementationGenerator::GlobalVariableImplementationGenerator(
    const std::shared_ptr<orvoutil::gen::c::CSourceFile>& source,
    const std::shared_ptr<session::CodegenSession>& session)
    : CSourceFileGenerator(source), m_session(session) {}

GlobalVariableImplementationGenerator::GlobalVariableImplementationGenerator(
    const std::filesystem::path& baseDir, const std::filesystem::path& subDir,
    const std::filesystem::path& filename, const std::shared_ptr<session::CodegenSession>& session)
    : CSourceFileGenerator(baseDir, subDir, filename), m_session(session) {}

void GlobalVariableImplementationGenerator::visitProject(std::shared_ptr<orvogen::model::Project>) {
    // Made whole before anything is written, so a refused value leaves no
    // half-written file behind.
    std::string text = std::string(globalVariablesComment) + '\n';
    // For C type "int", C name "P_speed" and literal "5" the line reads: volatile int P_speed = 5;
    for (const GlobalVariableDeclaration& declaration : globalVariableDeclarations(*m_session))
        text += "volatile " + declaration.cType + ' ' + declaration.cName + " = " +
                initialValueOf(declaration) + ";\n";
    file() << text;
}

void GlobalVariableImplementationGenerator::visitProjectSettings(
    std::shared_ptr<orvogen::model::ProjectSettings>) {}

} // namespace orvogen::gen
