#pragma once

#include "tolvane/project/Pointers.h"

#include <memory>

namespace orvogen::sfc {
class Model;
class SFCSimple;
} // namespace orvogen::sfc
namespace tolvane::project {
class Program;
class Project;
} // namespace tolvane::project

namespace tolvane::sfc::model {

// The chart editor's part of the project's controller factory: the
// project's program-controller factory forwards its main-program functions
// here. The chart's layout element holds nothing the controller reads, so a
// chart read from a file gets its controller as a new one does.
class MainProgramControllers {
public:
    static tolvane::project::ProgramPtr create(const std::shared_ptr<orvogen::sfc::Model>& chart,
                                               tolvane::project::Project& project);
    // Marks the step's item active or not; a step without item is passed over.
    static void setStepActive(tolvane::project::Program& mainController,
                              const std::shared_ptr<orvogen::sfc::SFCSimple>& step, bool active);
};

} // namespace tolvane::sfc::model
