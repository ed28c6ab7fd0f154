#pragma once

namespace tolvane::project {
class Project;
}

namespace tolvane::sdf::unitdialog {

// Whether the project's skill levels offer the choice of types and the
// advanced views of blocks; a project without levels restricts nothing.
bool offersTypeSystemFeatures(const tolvane::project::Project& project);
bool offersAdvancedUnits(const tolvane::project::Project& project);

} // namespace tolvane::sdf::unitdialog
