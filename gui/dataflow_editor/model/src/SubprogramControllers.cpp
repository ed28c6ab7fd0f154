#include "tolvane/sdf/model/SubprogramControllers.h"

#include "tolvane/project/Project.h"
#include "tolvane/sdf/model/Model.h"

namespace tolvane::sdf::model {

tolvane::project::ProgramPtr
SubprogramControllers::create(const std::shared_ptr<orvogen::sdf::Model>& subprogram,
                              tolvane::project::Project& project) {
    return Model::create(subprogram, project);
}

void SubprogramControllers::connect(tolvane::project::Project& project,
                                    tolvane::project::Program& controller) {
    auto& model = dynamic_cast<Model&>(controller);
    QObject::connect(&project, &tolvane::project::Project::modeChanged, &model,
                     &Model::on_project_modeChanged);
    QObject::connect(&project, &tolvane::project::Project::executionModeChanged, &model,
                     &Model::on_project_executionModeChanged);
    QObject::connect(&project, &tolvane::project::Project::deviceNameChanged, &model,
                     &Model::on_deviceNameChanged);
    QObject::connect(&model, &Model::globalVariableRefsChanged, &project,
                     &tolvane::project::Project::globalVariableRefsChanged);
}

void SubprogramControllers::disconnect(tolvane::project::Project& project,
                                       tolvane::project::Program& controller) {
    auto& model = dynamic_cast<Model&>(controller);
    QObject::disconnect(&project, &tolvane::project::Project::modeChanged, &model,
                        &Model::on_project_modeChanged);
    QObject::disconnect(&project, &tolvane::project::Project::executionModeChanged, &model,
                        &Model::on_project_executionModeChanged);
    QObject::disconnect(&project, &tolvane::project::Project::deviceNameChanged, &model,
                        &Model::on_deviceNameChanged);
    QObject::disconnect(&model, &Model::globalVariableRefsChanged, &project,
                        &tolvane::project::Project::globalVariableRefsChanged);
}

void SubprogramControllers::notifyBlocks(tolvane::project::Program& controller, bool joined) {
    dynamic_cast<Model&>(controller).notifyActors(joined);
}

} // namespace tolvane::sdf::model
