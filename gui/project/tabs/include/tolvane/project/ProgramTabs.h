#pragma once

#include "tolvane/project/Pointers.h"

class QWidget;

namespace tolvane::project {

class View;

// The page of a program's tab in a project's view, wired to the view; null
// for a program whose kind has no tab page.
QWidget* createProgramTab(View& view, const ProgramPtr& controller);

} // namespace tolvane::project
