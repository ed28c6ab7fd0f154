#pragma once

#include "tolvane/project/Pointers.h"

#include <memory>

namespace orvogen::sdf {
class Model;
}
namespace tolvane::project {
class Program;
class Project;
} // namespace tolvane::project

namespace tolvane::sdf::model {

// The dataflow half of the project's program controllers: the project's
// factory forwards its subprogram operations here.
class SubprogramControllers {
public:
    // A controller with an empty item tree.
    static tolvane::project::ProgramPtr create(const std::shared_ptr<orvogen::sdf::Model>& subprogram,
                                               tolvane::project::Project& project);
    // The project's mode and execution-mode changes reach the controller, the
    // controller's global-variable references the project; disconnecting
    // undoes exactly that.
    static void connect(tolvane::project::Project& project, tolvane::project::Program& controller);
    static void disconnect(tolvane::project::Project& project, tolvane::project::Program& controller);
    static void notifyBlocks(tolvane::project::Program& controller, bool joined);
};

} // namespace tolvane::sdf::model
