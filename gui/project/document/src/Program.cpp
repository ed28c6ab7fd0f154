#include "tolvane/project/Program.h"

#include "orvogen/model/Program.h"

namespace tolvane::project {

Program::Program(const std::shared_ptr<orvogen::model::Program>& program, Project* project)
    : QObject(nullptr), m_program(program), m_project(project) {}

// The core program goes first, then the observer base ends every observation.
Program::~Program() {
    m_program.reset();
}

} // namespace tolvane::project
