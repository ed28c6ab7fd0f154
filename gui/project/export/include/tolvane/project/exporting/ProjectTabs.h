#pragma once

#include "tolvane/project/Pointers.h"

#include <QString>

class QGraphicsScene;

namespace tolvane::project::exporting {

// What the project export needs of the project view: the tabs that show the
// programs' scenes, which it opens and closes again.
class ProjectTabs {
public:
    virtual int currentTab() const = 0;
    virtual void setCurrentTab(int index) = 0;
    // The main program's tab is always there.
    virtual QGraphicsScene* mainProgramScene() = 0;
    virtual QString mainProgramTitle() const = 0;
    virtual bool hasTab(const ProgramPtr& subprogram) const = 0;
    // Opens the subprogram's tab, or raises it, and gives its scene.
    virtual QGraphicsScene* raiseTab(const ProgramPtr& subprogram) = 0;
    virtual void removeTab(const ProgramPtr& subprogram) = 0;

protected:
    ~ProjectTabs() = default;
};

} // namespace tolvane::project::exporting
