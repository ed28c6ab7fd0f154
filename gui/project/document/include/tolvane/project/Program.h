#pragma once

#include "orvogen/observer/DataRole.h"
#include "tolvane/project/Pointers.h"
#include "util/SharedForThisEnabled.h"

#include <QObject>
#include <memory>

namespace orvogen::model {
class Program;
}

namespace tolvane::project {

class Project;

// The base of the GUI controller of one program: the dataflow controller of a
// subprogram and the chart controller of the main program. It observes its
// core program and lives as long as shared pointers hold it, without a Qt
// parent.
class Program : public QObject,
                public util::SharedForThisEnabled<Program>,
                public util::observer::Observer<orvogen::observer::DataRole, zeb::core::variant::Variant> {
public:
    Program(const std::shared_ptr<orvogen::model::Program>& program, Project* project);
    ~Program() override;

    std::shared_ptr<orvogen::model::Program> program() const { return m_program; }
    Project* project() const { return m_project; }

private:
    std::shared_ptr<orvogen::model::Program> m_program;
    // The project outlives its programs.
    Project* const m_project;
};

} // namespace tolvane::project
