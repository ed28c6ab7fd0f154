#pragma once

#include "orvogen/model/Program.h"

#include <memory>
#include <utility>

namespace orvogen::model {

// A shared reference to a program together with the program that holds the
// reference (null for the project). It does not make the holder a parent of
// the referenced program.
class ProgramRef {
public:
    ProgramRef(Program* parentProgram, std::shared_ptr<Program> program);
    ProgramRef(const ProgramRef&) = default;
    ProgramRef& operator=(const ProgramRef&) = default;
    virtual ~ProgramRef();

    Program* getParentProgram() const { return m_parentProgram; }
    std::shared_ptr<Program> getProgramRef() const { return m_program; }
    void setProgramRef(std::shared_ptr<Program> program) { m_program = std::move(program); }

private:
    Program* m_parentProgram;
    std::shared_ptr<Program> m_program;
};

} // namespace orvogen::model
