/*
 * Picks the tab class from the controller's dynamic type and, for a chart, connects its request
 * for a subprogram's tab to the view.
 */
#include "tolvane/project/ProgramTabs.h"

#include "tolvane/project/SDFView.h"
#include "tolvane/project/SFCView.h"
#include "tolvane/project/View.h"
#include "tolvane/sdf/model/Model.h"
#include "tolvane/sfc/model/Model.h"

namespace tolvane::project {

QWidget* createProgramTab(View& view, const ProgramPtr& controller) {
    if (const auto chart = std::dynamic_pointer_cast<sfc::model::Model>(controller)) {
        auto* tab = new SFCView(&view, chart);
        QObject::connect(tab, &SFCView::raiseSDFView, &view,
                         qOverload<const std::shared_ptr<orvogen::sdf::Model>&, bool>(&View::on_raiseView));
        return tab;
    }
    if (const auto subprogram = std::dynamic_pointer_cast<sdf::model::Model>(controller))
        return new SDFView(&view, subprogram);
    // A controller of neither kind, or a null one, gives no tab, so callers must allow for null.
    return nullptr;
}

} // namespace tolvane::project
