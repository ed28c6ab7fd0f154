#include "tolvane/EditorControllers.h"

#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/model/SubprogramControllers.h"
#include "tolvane/sdf/model/SubprogramLayout.h"
#include "tolvane/sfc/model/MainProgramControllers.h"
#include "tolvane/sfc/model/Model.h"
#include "tolvane/sfc/model/actions/SetData.h"

namespace tolvane {

using Subprograms = sdf::model::SubprogramControllers;
using MainProgram = sfc::model::MainProgramControllers;

project::ProgramPtr
EditorControllers::createSubprogramController(const std::shared_ptr<orvogen::sdf::Model>& subprogram,
                                              project::Project& project) {
    return Subprograms::create(subprogram, project);
}

project::ProgramPtr EditorControllers::readSubprogramController(
    const std::shared_ptr<orvogen::sdf::Model>& subprogram, const xercesc::DOMElement& layout,
    project::Project& project,
    const std::shared_ptr<orvogen::gen::session::SerializationIdSession>& session) {
    const auto controller = sdf::model::Model::create(subprogram, project);
    sdf::model::layout::read(*controller, layout, *session);
    return controller;
}

project::ProgramPtr
EditorControllers::layOutSubprogramAfresh(const std::shared_ptr<orvogen::sdf::Model>& subprogram,
                                          project::Project& project) {
    const auto controller = sdf::model::Model::create(subprogram, project);
    sdf::model::layout::layOutAfresh(*controller);
    return controller;
}

void EditorControllers::connectSubprogramController(project::Project& project, project::Program& controller) {
    Subprograms::connect(project, controller);
}

void EditorControllers::disconnectSubprogramController(project::Project& project,
                                                       project::Program& controller) {
    Subprograms::disconnect(project, controller);
}

void EditorControllers::notifyBlocks(project::Program& controller, bool joined) {
    Subprograms::notifyBlocks(controller, joined);
}

void EditorControllers::writeSubprogramLayout(project::Program& controller, xercesc::DOMElement& parent,
                                              orvogen::gen::session::SerializationIdSession& session,
                                              const QByteArray& windowState, int tab, bool active) {
    sdf::model::layout::write(dynamic_cast<sdf::model::Model&>(controller), parent, session, windowState, tab,
                              active);
}

project::ProgramPtr
EditorControllers::createMainProgramController(const std::shared_ptr<orvogen::sfc::Model>& chart,
                                               project::Project& project) {
    return MainProgram::create(chart, project);
}

void EditorControllers::writeMainProgramLayout(project::Program& mainController, xercesc::DOMElement& parent,
                                               orvogen::gen::session::SerializationIdSession& session,
                                               bool active) {
    static_cast<sfc::model::Model&>(mainController).generateDOMTree(&parent, session, active);
}

void EditorControllers::setStepActive(project::Program& mainController,
                                      const std::shared_ptr<orvogen::sfc::SFCSimple>& step, bool active) {
    MainProgram::setStepActive(mainController, step, active);
}

std::unique_ptr<QUndoCommand>
EditorControllers::createStepSubprogramCommand(project::Program& mainController,
                                               const util::UniqueId<sfc::model::Model>& step,
                                               const QString& subprogram, const QString& text) {
    auto& chart = static_cast<sfc::model::Model&>(mainController);
    const sfc::model::ModelItemPtr item = chart.item(step);
    if (!item)
        return nullptr;
    return std::make_unique<sfc::model::actions::SetData>(chart, item, subprogram,
                                                          sfc::model::DataRole::SubprogramName, text);
}

} // namespace tolvane
