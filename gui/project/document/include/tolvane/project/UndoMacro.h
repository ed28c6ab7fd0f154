#pragma once

#include <QString>
#include <memory>

namespace orvogen::model {
class Program;
}

namespace tolvane::project {

class Project;

// One undo group for the edits made while it exists: it opens the project's
// macro (and the program's update) when made and closes both when it goes,
// also when an edit throws in between. What was done up to the failure stays
// one undoable step, and the program's lock is never left taken.
class UndoMacro {
public:
    UndoMacro(Project& project, std::shared_ptr<orvogen::model::Program> program, const QString& text,
              bool update = true);
    ~UndoMacro();
    UndoMacro(const UndoMacro&) = delete;
    UndoMacro& operator=(const UndoMacro&) = delete;

private:
    Project& m_project;
    const std::shared_ptr<orvogen::model::Program> m_program;
    const QString m_text;
    const bool m_update;
};

} // namespace tolvane::project
