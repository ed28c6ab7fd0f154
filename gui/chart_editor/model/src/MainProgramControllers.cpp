/*
 * Creates the chart controller for a core chart and passes a step's active state to it, so that
 * callers need only the general Program type.
 */
#include "tolvane/sfc/model/MainProgramControllers.h"

#include "orvogen/sfc/SFCSimple.h"
#include "tolvane/sfc/model/Model.h"
#include "tolvane/sfc/model/ModelItem.h"

namespace tolvane::sfc::model {

tolvane::project::ProgramPtr MainProgramControllers::create(const std::shared_ptr<orvogen::sfc::Model>& chart,
                                                            tolvane::project::Project& project) {
    return Model::create(chart, &project);
}

void MainProgramControllers::setStepActive(tolvane::project::Program& mainController,
                                           const std::shared_ptr<orvogen::sfc::SFCSimple>& step,
                                           bool active) {
    // The cast is unchecked, so mainController must be a Model, such as one made by create. A step
    // without an item is ignored.
    auto& controller = static_cast<Model&>(mainController);
    if (const ModelItemPtr item = controller.itemOf(step))
        controller.setData(item->index(), active, DataRole::Active);
}

} // namespace tolvane::sfc::model
