#include "tolvane/project/UndoMacro.h"

#include "orvoutil/Log.h"
#include "tolvane/project/Project.h"

#include <exception>

namespace tolvane::project {

UndoMacro::UndoMacro(Project& project, std::shared_ptr<orvogen::model::Program> program, const QString& text,
                     bool update)
    : m_project(project), m_program(std::move(program)), m_text(text), m_update(update) {
    m_project.beginUndoMacro(m_program, text);
}

// Also while an exception unwinds: a failure here is logged, not thrown.
UndoMacro::~UndoMacro() {
    try {
        m_project.endUndoMacro(m_program, m_update);
    } catch (const std::exception& error) {
        orvoutil::Log::singleton() << orvoutil::Log::Error << m_text.toStdString() << ": " << error.what()
                                   << '\n';
    }
}

} // namespace tolvane::project
