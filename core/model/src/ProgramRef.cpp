/*
 * Stores a parent program, passed as a plain pointer, and a shared program; Project passes null
 * for both.
 */
#include "orvogen/model/ProgramRef.h"

namespace orvogen::model {

ProgramRef::ProgramRef(Program* parentProgram, std::shared_ptr<Program> program)
    : m_parentProgram(parentProgram), m_program(std::move(program)) {}

ProgramRef::~ProgramRef() = default;

} // namespace orvogen::model
